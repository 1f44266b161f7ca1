#include "platform/Errors.h"

EListError::EListError(int index)
    : Exception(QStringLiteral("Indice de liste hors limites (%1)").arg(index))
{
}

EFOpenError::EFOpenError(const QString& absolutePath, const QString& cause)
    : Exception(
          QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(absolutePath, cause))
{
}
