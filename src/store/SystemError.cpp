/*
 * Gives French texts for the system's error numbers: systemErrorText maps each number to a
 * lower-case phrase, and asSentence and asPhrase turn such a phrase into a sentence and back,
 * which systemErrorSentence combines.
 */
#include "store/SystemError.h"

#include <cerrno>

QString systemErrorText(int error)
{
    // Numbers with the same meaning for the learner share a text, such as EACCES and EPERM or
    // ENOSPC and EDQUOT.
    switch (error) {
    case ENOENT:
        return QStringLiteral("le fichier ou le dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("une partie du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ELOOP:
        return QStringLiteral("le chemin passe par trop de liens symboliques");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est protégé en écriture");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EFBIG:
        return QStringLiteral("le fichier est trop gros");
    case ENAMETOOLONG:
        return QStringLiteral("le nom est trop long");
    case EIO:
        return QStringLiteral("le disque n'a pas pu être lu ou écrit");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers sont ouverts");
    case ENOMEM:
        return QStringLiteral("la mémoire manque");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("le fichier est occupé");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case EEXIST:
        return QStringLiteral("un fichier de ce nom existe déjà");
    case EAGAIN:
        return QStringLiteral("le fichier est momentanément indisponible");
    case EINTR:
        return QStringLiteral("l'opération a été interrompue");
    case ESTALE:
        return QStringLiteral("le dossier partagé n'est plus accessible");
    case 0:
        return QStringLiteral("le système n'a pas donné de raison");
    default:
        // Any other number is named as it stands: 9999 gives "erreur du système n° 9999".
        return QStringLiteral("erreur du système n° %1").arg(error);
    }
}

QString asSentence(const QString& phrase)
{
    // Empty text is returned as it is, since it has no first letter to capitalise.
    if (phrase.isEmpty())
        return phrase;
    QString sentence = phrase;
    sentence[0] = sentence[0].toUpper();
    // A phrase already ending in a full stop gets no second one: "le disque est plein" becomes "Le
    // disque est plein."
    if (!sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    return sentence;
}

QString asPhrase(const QString& sentence)
{
    QString phrase = sentence;
    // Only one trailing full stop is removed, and empty text stays empty: "Le disque est plein."
    // gives back "le disque est plein".
    if (phrase.endsWith(QLatin1Char('.')))
        phrase.chop(1);
    if (!phrase.isEmpty())
        phrase[0] = phrase[0].toLower();
    return phrase;
}

QString systemErrorSentence(int error)
{
    return asSentence(systemErrorText(error));
}
