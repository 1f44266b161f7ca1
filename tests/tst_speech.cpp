// Spoken answers: what is said for an answer (kana as pronounced, rōmaji turned into
// kana of the set's script and read as written), when it is said in a review, the box
// that turns it on and is remembered, a missing Japanese voice, and "Écouter" in the
// words window. The speech itself is a recording stand-in; tests/e2e/speech.sh hears
// the real one.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Modules.h"
#include "speech/DesktopSpeaker.h"
#include "speech/Pronunciation.h"
#include "speech/ReviewSpeech.h"
#include "speech/engine/Wav.h"
#include "support/ProgramWindows.h"
#include "support/RecordingSpeaker.h"
#include "support/TestDir.h"
#include "words/WordsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using romaji::Script;

namespace
{

// The review window's box.
QCheckBox* speechBox()
{
    return Form2->findChild<QCheckBox*>(QStringLiteral("PrononcerReponses"));
}

// A set or list of that name holding the score file's words, all at 0 points.
void makeMaterial(int mode, const QString& name, const QStringList& keys)
{
    QStringList lines{"[General]", "Nombre=0", "Score=0", "[Mots]"};
    for (const QString& key : keys)
        lines << key + QStringLiteral("=0");
    if (mode == 0) {
        const QString folder = QStringLiteral("kana/") + name + QLatin1Char('/');
        makeDir(folder);
        writeBytes(folder + QStringLiteral("infos.ini"), crlf(lines));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::black);
        for (const QString& key : keys)
            QVERIFY(picture.save(folder + key));
    } else {
        makeDir(QStringLiteral("vocabulaire"));
        QByteArray bytes = crlf(lines);
        bytes.prepend("\xEF\xBB\xBF"); // kana keys: UTF-8
        writeBytes(QStringLiteral("vocabulaire/") + name + QStringLiteral(".ini"), bytes);
    }
}

class Windows : public ProgramWindows
{
public:
    void review(int mode, const QString& name) { ProgramWindows::review(mode, name, 3); }
};

} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void spokenText_data();
    void spokenText();
    void scriptOfSet_data();
    void scriptOfSet();

    void answerSaidAfterVerdict_data();
    void answerSaidAfterVerdict();
    void nothingSaidOrLoadedWhileOff();
    void nextAnswerCutsSpeechShort();
    void boxRemembered();
    void noJapaneseVoice();
    void leadingSilenceCut_data();
    void leadingSilenceCut();
    void adviceNamesTheCause_data();
    void adviceNamesTheCause();
    void voiceChosenBesideTheBox();
    void speechModuleMissing_data();
    void boxIsLastTabStop();
    void speechModuleMissing();

    void listenInWordsWindow();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
};

// Each test starts with no choice kept, in a settings folder of its own.
void TestSpeech::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings->path());
}

void TestSpeech::spokenText_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<Reading>("reading");
    QTest::addRow("romaji") << "neko" << Script::Hiragana << "ねこ" << Reading::AsPronounced;
    QTest::addRow("picture_reading") << "shi" << Script::Hiragana << "し" << Reading::AsPronounced;
    QTest::addRow("katakana_set") << "shi" << Script::Katakana << "シ" << Reading::AsPronounced;
    QTest::addRow("final_n") << "n" << Script::Hiragana << "ん" << Reading::AsPronounced;
    QTest::addRow("double_n_before_vowel")
        << "konnichiwa" << Script::Hiragana << "こんにちわ" << Reading::AsPronounced;
    QTest::addRow("small_tsu_and_capitals")
        << "Kitte" << Script::Hiragana << "きって" << Reading::AsPronounced;
    QTest::addRow("two_words") << "ohayou gozaimasu" << Script::Hiragana << "おはよう ございます"
                               << Reading::AsPronounced;
    QTest::addRow("kana_pronounced")
        << "ねこ" << Script::Katakana << "ねこ" << Reading::AsPronounced;
    QTest::addRow("katakana_word_pronounced")
        << "ライオン" << Script::Hiragana << "ライオン" << Reading::AsPronounced;
    QTest::addRow("kanji_pronounced") << "猫" << Script::Hiragana << "猫" << Reading::AsPronounced;
    QTest::addRow("letters_and_kana_pronounced")
        << "tシャツ" << Script::Hiragana << "tシャツ" << Reading::AsPronounced;
    QTest::addRow("digits_pronounced")
        << "10 juu" << Script::Hiragana << "10 juu" << Reading::AsPronounced;
    QTest::addRow("blank") << " " << Script::Hiragana << " " << Reading::AsWritten;
}

void TestSpeech::spokenText()
{
    QFETCH(QString, answer);
    QFETCH(Script, script);
    QFETCH(QString, spoken);
    QFETCH(Reading, reading);
    const speech::SpokenAnswer said = speech::spokenAnswer(answer, script);
    QCOMPARE(said.text, spoken);
    QCOMPARE(said.reading, reading);
    QCOMPARE(speech::spokenText(answer, script), spoken);
}

void TestSpeech::scriptOfSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Script>("script");
    QTest::addRow("katakana") << "Katakana" << Script::Katakana;
    QTest::addRow("katakana_dakuten") << "Katakana — dakuten" << Script::Katakana;
    QTest::addRow("lower_case_inside") << "Mes katakana" << Script::Katakana;
    QTest::addRow("capitals") << "KATAKANA" << Script::Katakana;
    QTest::addRow("in_katakana") << "カタカナ 1" << Script::Katakana;
    QTest::addRow("hiragana") << "Hiragana — combinaisons" << Script::Hiragana;
    QTest::addRow("other") << "Voyelles BMP" << Script::Hiragana;
    QTest::addRow("kana_alone") << "Animaux (kana)" << Script::Hiragana;
}

void TestSpeech::scriptOfSet()
{
    QFETCH(QString, name);
    QFETCH(Script, script);
    QCOMPARE(speech::scriptOfSet(name), script);
}

// The answer is said once per judgement, in Japanese, when the verdict is on screen and
// the next word already drawn: speech holds nothing up.
void TestSpeech::answerSaidAfterVerdict_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<Reading>("reading");
    QTest::addRow("picture_right") << 0 << "Hiragana"
                                   << "shi.png"
                                   << "shi"
                                   << "Correct !"
                                   << "し" << Reading::AsPronounced;
    QTest::addRow("picture_wrong") << 0 << "Hiragana"
                                   << "shi.png"
                                   << "su"
                                   << "Incorrect !"
                                   << "し" << Reading::AsPronounced;
    QTest::addRow("picture_digit") << 0 << "Hiragana"
                                   << "o2.png"
                                   << "o"
                                   << "Correct !"
                                   << "お" << Reading::AsPronounced;
    QTest::addRow("katakana_set") << 0 << "Katakana"
                                  << "shi.png"
                                  << "shi"
                                  << "Correct !"
                                  << "シ" << Reading::AsPronounced;
    QTest::addRow("romaji_right") << 1 << "Animaux"
                                  << "chat*neko"
                                  << "neko"
                                  << "Correct !"
                                  << "ねこ" << Reading::AsPronounced;
    QTest::addRow("romaji_wrong") << 1 << "Animaux"
                                  << "chat*neko"
                                  << "inu"
                                  << "Incorrect !"
                                  << "ねこ" << Reading::AsPronounced;
    QTest::addRow("kana_list") << 1 << "Animaux (kana)"
                               << "chat*ねこ"
                               << "ねこ"
                               << "Correct !"
                               << "ねこ" << Reading::AsPronounced;
}

void TestSpeech::answerSaidAfterVerdict()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    QFETCH(QString, spoken);
    QFETCH(Reading, reading);

    TestDir dir;
    makeMaterial(mode, name, {key});
    setSpeakAnswers(true);
    RecordingSpeaker speaker;
    Windows windows;
    QStringList seen;
    speaker.onSpeak = [&] {
        seen << Form2->Memo1->toPlainText().section(QLatin1Char('\n'), 0, 0) << Form2->Edit1->text()
             << Form2->Edit4->text();
    };
    windows.review(mode, name);
    QVERIFY(speechBox()->isChecked());
    QTRY_VERIFY(speechBox()->isEnabled());
    windows.answer(typed);

    QCOMPARE(speaker.texts(), QStringList{spoken});
    QCOMPARE(speaker.said.first().language.language(), QLocale::Japanese);
    QCOMPARE(speaker.said.first().reading, reading);
    // The verdict shown, the counters raised, the answer field emptied for the next word.
    QCOMPARE(seen, (QStringList{verdict, QString(), "1"}));
}

void TestSpeech::nothingSaidOrLoadedWhileOff()
{
    TestDir dir;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    RecordingSpeaker speaker;
    Windows windows;
    windows.review(1, QStringLiteral("Animaux"));
    QVERIFY(!speechBox()->isChecked());
    QVERIFY(speechBox()->isEnabled());
    windows.answer(QStringLiteral("neko"));
    windows.answer(QStringLiteral("inu"));
    QCoreApplication::processEvents();
    QVERIFY(speaker.said.isEmpty());
    // Not even asked whether a voice exists.
    QCOMPARE(speaker.checks, 0);
}

void TestSpeech::nextAnswerCutsSpeechShort()
{
    TestDir dir;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    setSpeakAnswers(true);
    RecordingSpeaker speaker;
    Windows windows;
    windows.review(1, QStringLiteral("Animaux"));
    QTRY_VERIFY(speechBox()->isEnabled());

    windows.answer(QStringLiteral("inu"));
    windows.answer(QStringLiteral("neko"));
    QCOMPARE(speaker.said.size(), 2);
    QVERIFY(speaker.said[0].cutShort);
    QVERIFY(speaker.speaking());
    QVERIFY(speaker.said[0].atMs <= speaker.said[1].atMs);

    // An answer said to its end is not cut by the next one.
    speaker.finish();
    windows.answer(QStringLiteral("neko"));
    QVERIFY(!speaker.said[1].cutShort);

    // Closing the window cuts short what is being said.
    Form2->Button1->click();
    QVERIFY(!Form2->isVisible());
    QVERIFY(speaker.said[2].cutShort);
    QVERIFY(!speaker.speaking());
}

void TestSpeech::boxRemembered()
{
    TestDir dir;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    RecordingSpeaker speaker;
    {
        Windows windows;
        QVERIFY(!speechBox()->isChecked());
        QCOMPARE(speechBox()->accessibleName().isEmpty() ? speechBox()->text().remove(u'&')
                                                         : speechBox()->accessibleName(),
                 QStringLiteral("Prononcer les réponses"));
        windows.review(1, QStringLiteral("Animaux"));
        QTest::mouseClick(speechBox(), Qt::LeftButton);
        QVERIFY(speechBox()->isChecked());
        // A click leaves the keyboard where it was.
        QVERIFY(!speechBox()->hasFocus());
        QCOMPARE(speaker.checks, 1);
        QTRY_VERIFY(speechBox()->isEnabled());
        windows.answer(QStringLiteral("neko"));
        QCOMPARE(speaker.texts(), QStringList{"ねこ"});
    }
    // Kept in the desktop's settings of the program, not in the working folder.
    QVERIFY(QFile::exists(m_settings->path() + QStringLiteral("/Mirabanto/Mirabanto.conf")));
    for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        QVERIFY2(!readBytes(it.next()).contains("prononcerReponses"), qPrintable(it.filePath()));
    {
        Windows windows;
        QVERIFY(speechBox()->isChecked());
        windows.review(1, QStringLiteral("Animaux"));
        // Alt+P from the answer field, which keeps the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->Edit1->setFocus();
        QTest::keyClick(Form2->Edit1, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(!speechBox()->isChecked()); // the button's animated click
        QVERIFY(Form2->Edit1->hasFocus());
        QCOMPARE(Form2->Edit1->text(), QString());
    }
    Windows windows;
    QVERIFY(!speechBox()->isChecked());
}

// With no Japanese voice the box is unticked and disabled, and says what to install;
// the learner's choice stays kept for the day a voice is installed.
void TestSpeech::noJapaneseVoice()
{
    TestDir dir;
    makeMaterial(0, QStringLiteral("Hiragana"), {"shi.png"});
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    {
        RecordingSpeaker speaker(false);
        Windows windows;
        windows.review(1, QStringLiteral("Animaux"));
        QVERIFY(speechBox()->isEnabled());
        QTest::mouseClick(speechBox(), Qt::LeftButton);
        QTRY_VERIFY(!speechBox()->isEnabled());
        QVERIFY(!speechBox()->isChecked());
        QCOMPARE(speechBox()->toolTip(), missingVoiceAdvice());
        QVERIFY(speechBox()->toolTip().startsWith(QStringLiteral("Aucune voix japonaise")));
        // Said to a screen reader, which gets no focus on a greyed box to read it from.
        QCOMPARE(speechBox()->accessibleDescription(), speechBox()->toolTip());
        auto* announcer = Form2->findChild<QWidget*>(QStringLiteral("Annonce"));
        QVERIFY(announcer && announcer->isVisible());
        QCOMPARE(announcer->accessibleName(),
                 QStringLiteral("Prononcer les réponses\u00A0: désactivé. ") +
                     speechBox()->toolTip());
        windows.answer(QStringLiteral("neko"));
        QVERIFY(speaker.said.isEmpty());
    }
    QVERIFY(speakAnswers());
    RecordingSpeaker speaker(false);
    Windows windows;
    windows.review(0, QStringLiteral("Hiragana"));
    QTRY_VERIFY(!speechBox()->isEnabled());
    windows.answer(QStringLiteral("shi"));
    QVERIFY(speaker.said.isEmpty());
}

// A 16-bit mono WAV file of 48 kHz: silent samples, then loud ones.
static QByteArray wavOf(int silent, int loud)
{
    QByteArray samples;
    for (int i = 0; i < silent + loud; ++i) {
        const qint16 value = i < silent ? qint16(100) : qint16(i % 2 ? 8000 : -8000);
        samples.append(reinterpret_cast<const char*>(&value), 2);
    }
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    u32(quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(samples.size()));
    return wav + samples;
}

// Open JTalk's third of a second of silence before a word is cut, but for 10 ms; a file
// of silence alone, or that is no such WAV, is left as it is.
void TestSpeech::leadingSilenceCut_data()
{
    QTest::addColumn<QByteArray>("wav");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("silence_then_sound") << wavOf(16000, 1000) << wavOf(480, 1000);
    QTest::addRow("sound_at_once") << wavOf(0, 1000) << wavOf(0, 1000);
    QTest::addRow("short_silence_kept") << wavOf(200, 1000) << wavOf(200, 1000);
    QTest::addRow("silence_alone") << wavOf(4000, 0) << wavOf(4000, 0);
    QTest::addRow("not_a_wav") << QByteArray("RIFF....AVI ") << QByteArray("RIFF....AVI ");
    QByteArray truncated = wavOf(16000, 1000);
    truncated.chop(5000);
    QTest::addRow("data_size_past_the_end") << truncated << truncated;
}

void TestSpeech::leadingSilenceCut()
{
    QFETCH(QByteArray, wav);
    QFETCH(QByteArray, expected);
    QCOMPARE(withoutLeadingSilence(wav), expected);
}

// No package of a Japanese voice, or speech-dispatcher with none: each said as it is,
// with the packages of Open JTalk's voice that are missing.
void TestSpeech::adviceNamesTheCause_data()
{
    QTest::addColumn<bool>("desktopPackages");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("notSaid");
    QTest::addRow("no_package")
        << false << QStringList{"open-jtalk", "hts-voice-nitech-jp-atr503-m001"}
        << QStringList{"aucun paquet", "sudo apt install speech-dispatcher-espeak-ng",
                       "installez open-jtalk, hts-voice-nitech-jp-atr503-m001", "contrib"}
        << QStringList{"n'offre aucune voix"};
    QTest::addRow("speech_dispatcher_without_voice")
        << true << QStringList{"hts-voice-nitech-jp-atr503-m001"}
        << QStringList{"speech-dispatcher n'offre aucune voix japonaise", "spd-conf",
                       "installez hts-voice-nitech-jp-atr503-m001"}
        << QStringList{"aucun paquet", "open-jtalk,"};
    QTest::addRow("open_jtalk_there_but_failing")
        << true << QStringList{}
        << QStringList{"Open JTalk est installé mais n'a pas pu être utilisé"}
        << QStringList{"installez open-jtalk"};
}

void TestSpeech::adviceNamesTheCause()
{
    QFETCH(bool, desktopPackages);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    const QString advice = missingVoiceAdvice(desktopPackages, missing);
    QVERIFY(advice.startsWith(QStringLiteral("Aucune voix japonaise")));
    for (const QString& part : said)
        QVERIFY2(advice.contains(part), qPrintable(part + " not in: " + advice));
    for (const QString& part : notSaid)
        QVERIFY2(!advice.contains(part), qPrintable(part + " in: " + advice));
}

// The voice that speaks is named beside the box; with two, its menu chooses the other,
// which is kept in the program's settings, where nothing is written before.
void TestSpeech::voiceChosenBesideTheBox()
{
    TestDir dir;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    const QString settingsFile = m_settings->path() + QStringLiteral("/Mirabanto/Mirabanto.conf");
    {
        RecordingSpeaker speaker(true);
        speaker.found = {Voice::OpenJTalk, Voice::Desktop};
        Windows windows;
        windows.review(1, QStringLiteral("Animaux"));
        auto* voice = Form2->findChild<QToolButton*>(QStringLiteral("VoixJaponaise"));
        QVERIFY(voice);
        QVERIFY(!voice->isVisible());
        QTest::mouseClick(speechBox(), Qt::LeftButton);
        QTRY_VERIFY(voice->isVisible());
        QCOMPARE(voice->text(), QStringLiteral("(Open JTalk)"));
        QCOMPARE(voice->accessibleName(), QStringLiteral("Voix : Open JTalk"));
        QVERIFY(speechBox()->toolTip().contains(QStringLiteral("Open JTalk")));
        QVERIFY(!readBytes(settingsFile).contains("voix"));
        QVERIFY(voice->isEnabled() && voice->menu());
        QCOMPARE(voice->menu()->actions().size(), 2);
        voice->menu()->actions().at(1)->trigger();
        QVERIFY(speaker.voice() == Voice::Desktop);
        QCOMPARE(voice->text(), QStringLiteral("(voix du bureau)"));
        QVERIFY(readBytes(settingsFile).contains("voix=bureau"));
        QVERIFY(chosenVoice() == Voice::Desktop);
        // The box stays inside the window's title row, at its right end as before.
        QVERIFY(Form2->rect().contains(voice->mapTo(Form2, voice->rect().bottomRight())));
    }
    // One voice alone: named, nothing to choose.
    RecordingSpeaker alone(true);
    alone.found = {Voice::OpenJTalk};
    Windows again;
    again.review(1, QStringLiteral("Animaux"));
    auto* only = Form2->findChild<QToolButton*>(QStringLiteral("VoixJaponaise"));
    QTRY_VERIFY(only->isVisible());
    QCOMPARE(only->text(), QStringLiteral("(Open JTalk)"));
    QVERIFY(!only->isEnabled());
}

// Tab goes round the review's own controls, then reaches the box before coming back.
void TestSpeech::boxIsLastTabStop()
{
    TestDir dir;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    RecordingSpeaker speaker(true);
    Windows windows;
    windows.review(1, QStringLiteral("Animaux"));
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
    QStringList stops;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->objectName();
    } while (stops.size() < 20 && stops.last() != u"Edit1");
    QCOMPARE(stops.last(), QStringLiteral("Edit1"));
    QCOMPARE(stops.value(stops.size() - 2), QStringLiteral("PrononcerReponses"));
    QVERIFY(stops.count(QStringLiteral("PrononcerReponses")) == 1);
    // Back to it with Shift+Tab, and Space ticks it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), speechBox());
    QTest::keyClick(speechBox(), Qt::Key_Space);
    QVERIFY(speechBox()->isChecked());
}

void TestSpeech::speechModuleMissing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing") << QByteArray() << "speech.so est introuvable";
    // A module of another interface (the chart's, and an older id of it): refused, never made.
    QTest::addRow("another_interface") << readBytes(QStringLiteral(STALE_MODULE))
                                       << "speech.so vient d'une autre version de Mirabanto";
}

// The desktop's speaker with its module missing or refused: nothing is said, and the box
// says what went wrong and what to do instead of asking for a voice.
void TestSpeech::speechModuleMissing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TestDir dir;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko"});
    QTemporaryDir empty;
    if (!content.isEmpty())
        writeBytes(empty.filePath(QStringLiteral("speech.so")), content);
    setModuleFolder(empty.path());
    DesktopSpeaker desktop;
    setSpeaker(&desktop);
    const auto restore = qScopeGuard([] {
        setSpeaker(nullptr);
        setModuleFolder(QString());
    });
    Windows windows;
    windows.review(1, QStringLiteral("Animaux"));
    QTest::mouseClick(speechBox(), Qt::LeftButton);
    QTRY_VERIFY(!speechBox()->isEnabled());
    QVERIFY(!speechBox()->isChecked());
    QCOMPARE(desktop.available(), std::optional<bool>(false));
    const QString tip = speechBox()->toolTip();
    QVERIFY(
        tip.startsWith(QStringLiteral("La synthèse vocale de Mirabanto n'a pas pu être chargée")));
    QVERIFY2(tip.contains(empty.path() + QLatin1Char('/') + reason), qPrintable(tip));
}

void TestSpeech::listenInWordsWindow()
{
    TestDir dir;
    FakeDialogs dialogs;
    makeMaterial(1, QStringLiteral("Animaux"), {"chat*neko", "chien*いぬ"});
    makeMaterial(0, QStringLiteral("Katakana"), {"shi.png", "tsu.png"});
    {
        RecordingSpeaker speaker;
        WordsWindow list(WordsSource{false, QStringLiteral("Animaux"),
                                     QStringLiteral("./vocabulaire/Animaux.ini"), QString()},
                         {});
        QPushButton* listen = nullptr;
        for (QPushButton* button : list.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("É&couter"))
                listen = button;
        QVERIFY(listen);

        // Nothing selected: said so, nothing spoken.
        listen->click();
        QCOMPARE(dialogs.messages, QStringList{"Aucun mot n'est sélectionné"});

        list.table()->selectRow(0); // sorted by the French word: chat
        listen->click();
        list.table()->selectRow(1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::keyClick(list.table(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(speaker.texts(), (QStringList{"ねこ", "いぬ"}));
        QCOMPARE(speaker.said.last().language.language(), QLocale::Japanese);
        // Rōmaji made kana and kana as stored are both pronounced.
        QCOMPARE(speaker.said.first().reading, Reading::AsPronounced);
        QCOMPARE(speaker.said.last().reading, Reading::AsPronounced);
    }
    RecordingSpeaker speaker;
    WordsWindow set(WordsSource{true, QStringLiteral("Katakana"),
                                QStringLiteral("./kana/Katakana/infos.ini"),
                                QStringLiteral("./kana/Katakana")},
                    {});
    set.grid()->setCurrentIndex(set.grid()->model()->index(0, 0));
    set.listenSelected();
    QCOMPARE(speaker.texts(), QStringList{"シ"});
    QTRY_VERIFY(speaker.available().has_value());

    // No Japanese voice: the learner is told what to install, once known.
    dialogs.messages.clear();
    RecordingSpeaker mute(false);
    set.listenSelected();
    QTRY_COMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first(), missingVoiceAdvice());
    set.listenSelected();
    QCOMPARE(dialogs.messages.size(), 2);
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
