// Sending the user's feedback to the makers by FTP.
#pragma once

#include <string>

class QObject;
class Services;

// Uploads the GBK `text` under "意见" + 1..10000 + 1..100 + ".txt", with one retry and a
// messenger offer when both attempts fail. The temporary file is gone afterwards.
void FeedbackUpload(Services &services, const std::string &text, QObject *window);

// The temporary file's path: "意见.txt" in the program's folder when that folder can be
// written, else a private temporary file.
std::string FeedbackTemporaryFile();
