#include "support/TestDir.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestDir::TestDir() : m_previous(QDir::currentPath())
{
    QVERIFY2(m_dir.isValid(), "cannot create a temporary folder");
    QDir::setCurrent(m_dir.path());
}

TestDir::~TestDir()
{
    QDir::setCurrent(m_previous);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

void makeDir(const QString& path)
{
    QVERIFY(QDir().mkpath(path));
}

QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}
