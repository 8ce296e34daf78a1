// Sending the user's feedback to the makers by FTP.
#pragma once

#include <QString>
#include <string>

class QObject;
class Services;

// Uploads `text` as a GBK file under "意见" + 1..10000 + 1..100 + ".txt" (a GBK name), with
// one retry and a messenger offer when both attempts fail. The temporary file is gone
// afterwards.
void FeedbackUpload(Services &services, const QString &text, QObject *window);

// The temporary file's path: "意见.txt" in the program's folder when that folder can be
// written, else a private temporary file.
std::string FeedbackTemporaryFile();
