#pragma once
// Names of the ZIP safety copies, without ".Zip".

class QDateTime;
class QString;

namespace vorn {

// "<company>-<yyyy>-<ddmmyyyy>-<hmmss>" with the dots of the company name
// removed and path separators turned into "_".
QString Nome_copia_ditta(const QString &ragione_sociale, int anno, const QDateTime &momento);
// "VornWin-Salvataggio-<ddmmyyyy>-<hmmss>".
QString Nome_copia_totale(const QDateTime &momento);

} // namespace vorn
