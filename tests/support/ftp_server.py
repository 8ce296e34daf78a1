#!/usr/bin/python3
"""A throw-away FTP server on 127.0.0.1 for the feedback tests.

    ftp_server.py ROOT  -> prints the port it listens on, then serves until killed.

One account, kwd47 / 804615, may write into ROOT. File names are read as GBK, the code page
the program sends them in. Only active mode is offered, as the program uses it. While a file
named "fail-once" is in ROOT, the next upload is refused and the file removed. Each control
connection's start and end are printed as "connect" and "disconnect", one a line.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class GbkHandler(FTPHandler):
    def decode(self, bytes):
        return bytes.decode("gbk", self.unicode_errors)

    def on_connect(self):
        print("connect", flush=True)

    def on_disconnect(self):
        print("disconnect", flush=True)

    def ftp_PASV(self, line):
        self.respond("502 Passive mode is not offered here.")

    def ftp_EPSV(self, line):
        self.respond("502 Passive mode is not offered here.")

    def ftp_STOR(self, file, mode="w"):
        marker = os.path.join(self.authorizer.get_home_dir(self.username), "fail-once")
        if os.path.exists(marker):
            os.remove(marker)
            self.respond("451 Refused once, for the test.")
            return
        return FTPHandler.ftp_STOR(self, file, mode)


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
