// Test helpers: a fresh temporary working directory, and file bytes in and out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Makes a new empty temporary folder the working directory; restores the old one
// when destroyed.
class TestDir
{
public:
    TestDir();
    ~TestDir();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Creates the folder (and its parents) relative to the working directory.
void makeDir(const QString& path);
// Joins lines with CR LF, a CR LF after the last one too.
QByteArray crlf(const QStringList& lines);
