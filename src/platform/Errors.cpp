#include "platform/Errors.h"

#include <cmath>

EListError::EListError(int index)
    : Exception(QStringLiteral("Indice de liste hors limites (%1)").arg(index))
{
}

EZeroDivide::EZeroDivide() : Exception(QStringLiteral("Division par zéro en virgule flottante")) {}

EInvalidOp::EInvalidOp() : Exception(QStringLiteral("Opération en virgule flottante incorrecte")) {}

EFOpenError::EFOpenError(const QString& absolutePath, const QString& cause)
    : Exception(
          QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(absolutePath, cause))
{
}

double divide(double numerator, double denominator)
{
    if (denominator == 0.0) {
        if (numerator == 0.0 || std::isnan(numerator))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return numerator / denominator;
}
