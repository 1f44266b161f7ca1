// The answers as the reference optimiser's tool (tools/fsrs-optimiser/fit.mjs) reads them:
// {"words": [[[days, right], ...], ...]}, each word's reviews in order. The test that holds
// our fit against the reference and the benchmark that times both write the same input.
#pragma once

#include "rules/FsrsFit.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

inline QByteArray referenceInput(const fsrs::Histories& histories)
{
    QJsonArray words;
    for (int i = 0; i < histories.words(); ++i) {
        QJsonArray word;
        for (const fsrs::Review& review : histories.word(i))
            word.append(QJsonArray{double(review.days), review.right ? 1 : 0});
        words.append(word);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("words"), words}})
        .toJson(QJsonDocument::Compact);
}
