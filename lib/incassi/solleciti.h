#pragma once
// Payment reminders: the unpaid instalments of the agents' commission table
// MATURATO selected into the work table _LETSOL, and the letter text with
// its placeholders filled from one row.

#include <QDate>
#include <QString>

namespace vorn {

class Avanzamento;
class Tabella;

enum class Tipo_scadenza_sollecito { Insoluto = 0, Rimessa_diretta = 1, Entrambe = 2 };

struct Criteri_solleciti
{
    QDate elaborazione{};
    QDate dal{}, al{}; // al null: yesterday
    Tipo_scadenza_sollecito tipo = Tipo_scadenza_sollecito::Entrambe;
    int mmcc = 0, ssss = 0;
};

// "ATTENZIONE ! Specificare la data di elaborazione." or "ATTENZIONE !
// Selezione date errata.", campo "ME_DATAELAB" or "ME_DATAINI"; empty
// when acceptable.
QString Controllo_criteri_solleciti(const Criteri_solleciti &c, QString &campo);

// Creates (in Area_comune_2) and opens _LETSOL with _LETSOL.NTX. False shown.
bool Apri_lavoro_solleciti(Tabella &letsol);

// The instalments into the emptied _LETSOL, customers' names and addresses
// from clienti ("** Inesistente **" when missing). Returns the rows; 0 and
// -1 (query failure) after the message. The query and the summary are told
// on the progress given.
int Seleziona_solleciti(Tabella &clienti, Tabella &letsol, const Criteri_solleciti &c,
                        Avanzamento *avanzamento = nullptr);

// The letter of the current row of _LETSOL: every [NUMERO], [DATA],
// [SCADENZA], [IMPORTO], [NRATA] and [TFATTURA] replaced (letter case as
// written).
QString Testo_sollecito(const QString &testo, const Tabella &riga);

} // namespace vorn
