#include "ui/round_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "ui/data_folder.h"

namespace lumenar::ui {

RoundStore::RoundStore() : path_(dataFile(QStringLiteral("check.txt"))) {}

std::string RoundStore::read()
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    kept_ = bytes.toStdString();
    return *kept_;
}

void RoundStore::keep(const std::string& text)
{
    if (kept_ == text)
        return;
    // Written beside and renamed over the old one: a kill in the middle leaves the old round whole.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (file.open(QIODevice::WriteOnly) && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
        file.commit())
        kept_ = text;
}

}  // namespace lumenar::ui
