#!/usr/bin/python3
"""A throw-away FTP server on 127.0.0.1 for the feedback tests.

    ftp_server.py ROOT  -> prints the port it listens on, then serves until killed.

One account, kwd47 / 804615, may write into ROOT. File names are read as GBK, the code page
the program sends them in.
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class GbkHandler(FTPHandler):
    def decode(self, bytes):
        return bytes.decode("gbk", self.unicode_errors)


def main():
    root = sys.argv[1]
    authorizer = DummyAuthorizer()
    authorizer.add_user("kwd47", "804615", root, perm="elrwm")
    GbkHandler.authorizer = authorizer
    GbkHandler.permit_foreign_addresses = False
    server = FTPServer(("127.0.0.1", 0), GbkHandler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
