// The file dialog's size and date columns in Chinese whatever the system's locale: Qt's file
// model writes them in the system's locale ("9 bytes", "6/12/18 8:05 AM"), which no setting
// of the program reaches.
#pragma once

#include <QIdentityProxyModel>

class ChineseFileColumns final : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;
};
