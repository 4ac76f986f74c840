/*
 * Stores and finds again the three-line notes of quotes in one table. Choosing and saving open the
 * table for themselves and close it before they return, while the numbering and the search by code
 * work on a table the caller has opened. Saving relies on a fixed order: question, file lock,
 * fresh reading, new code, record, unlock.
 */
#include "lib/ordini/note_preventivi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <string>

namespace vorn {

namespace {

constexpr int Si_note_preventivo = 6; // Windows id of "Yes"

// i must be 0, 1 or 2; it is not checked.
const char *campoNota(int i)
{
    static const char *const campi[] = {"DESC1", "DESC2", "DESC3"};
    return campi[i];
}

} // namespace

bool Apri_note_preventivo(Tabella &offfdes)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, {&offfdes}, {QStringLiteral("OFFFDES")}, catalogo, true);
}

QString Codice_note_preventivo(Tabella &offfdes, QChar tipo)
{
    // Two counters over all the codes: by the kind's letter (its characters
    // 2 and 3) and plain (the whole code as a number).
    int lettera = 1, semplice = 1;
    // Goes by record number and keeps the highest code plus one, so gaps are not filled. With T1,
    // T12 and 7 stored, a new head note gets T13 and the plain counter stands at 8. A text that is
    // not a number converts to 0 and leaves its counter alone.
    for (uint32_t r = 1; r <= offfdes.RecCount(); ++r) {
        offfdes.Go(r);
        if (offfdes.Eof())
            continue;
        const QString codice = offfdes.GetTrimString("CODICE").toUpper();
        if (codice.startsWith(tipo.toUpper()))
            lettera = std::max(lettera, codice.mid(1, 2).toInt() + 1);
        semplice = std::max(semplice, codice.toInt() + 1);
    }
    // After T99 the letter counter is 100, so the plain number is used; three characters are the
    // limit for both forms.
    if (lettera <= 99)
        return QString(tipo.toUpper()) + QString::number(lettera);
    if (semplice <= 999)
        return QString::number(semplice);
    return {};
}

bool Scegli_note_preventivo(bool testa, Righe_note &righe)
{
    Tabella offfdes(QStringLiteral("OFFFDES"));
    if (!Apri_note_preventivo(offfdes))
        return false;
    const QString tipo = testa ? QStringLiteral("T") : QStringLiteral("P");
    offfdes.Query(QStringLiteral("UPPER(TIPO)=\"") + tipo + QStringLiteral("\""));
    offfdes.GoTop();
    const bool scelto = Apri_lista(
        offfdes,
        {.titolo = QStringLiteral("Descrizioni"),
         .colonne = {{.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 50},
                     {.campo = QStringLiteral("DESC1"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 350}},
         .filtro_sql = QStringLiteral("UPPER(TIPO)='") + tipo + QStringLiteral("'")});
    // Eof covers a choice confirmed on an empty list. Without a choice righe keeps what it held.
    const bool preso = scelto && !offfdes.Eof();
    if (preso)
        for (int i = 0; i < 3; ++i)
            righe[size_t(i)] = offfdes.GetTrimString(campoNota(i));
    offfdes.Query(QString());
    offfdes.Close();
    return preso;
}

bool Salva_note_preventivo(bool testa, const Righe_note &righe)
{
    QString testo;
    // Blank lines are left out of the question only; the record below receives the three lines in
    // their own places.
    for (const QString &r : righe)
        if (!r.trimmed().isEmpty())
            testo += r + QLatin1Char('\n');
    if (testo.isEmpty())
        return false;
    // Asked before the table is opened, so no lock is held while the user decides.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nNOTE DI ") +
                            (testa ? QStringLiteral("TESTA") : QStringLiteral("CODA")) + QStringLiteral("\n\n") +
                            testo +
                            QStringLiteral("\nConfermi il salvataggio delle note per un successivo riutilizzo ?"),
                        QStringLiteral(" Salvataggio Note "), 292) != Si_note_preventivo)
        return false;
    Tabella offfdes(QStringLiteral("OFFFDES"));
    if (!Apri_note_preventivo(offfdes))
        return false;
    bool salvato = false;
    try {
        // The new code is taken under the file lock: two workstations
        // never give the same one.
        if (!offfdes.Flock() && !Blocca_tabella(offfdes)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile salvare le Note."));
            offfdes.Close();
            return false;
        }
        // Has to follow the lock: codes added by other workstations until then must be seen before
        // the next one is worked out.
        offfdes.Refresh();
        const QChar tipo = testa ? u'T' : u'P';
        const QString codice = Codice_note_preventivo(offfdes, tipo);
        if (!codice.isEmpty()) {
            offfdes.AppendBlank();
            offfdes.ReplaceString("CODICE", codice);
            offfdes.ReplaceString("TIPO", QString(tipo));
            for (int i = 0; i < 3; ++i)
                offfdes.ReplaceString(campoNota(i), righe[size_t(i)]);
            offfdes.Commit();
            salvato = true;
            Mostra_messaggio(QStringLiteral("Salvataggio Effettuato."));
        }
        // Also reached when no code is left, so the lock is released without a record having been
        // added.
        offfdes.Unlock(0);
    } catch (const TableError &) {
        // Drops the half-filled record before the lock goes, so that it is not written by the
        // closing.
        offfdes.Discard();
        offfdes.Unlock(0);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile salvare le Note."));
    }
    offfdes.Close();
    return salvato;
}

bool Note_salvate_preventivo(Tabella &offfdes, const QString &codice, Righe_note &righe)
{
    // Padding both sides makes the comparison whole: "T1" becomes "T1 " and does not match "T12".
    const QString cercato = codice.trimmed().toUpper().leftJustified(3, u' ');
    offfdes.Refresh();
    for (uint32_t r = 1; r <= offfdes.RecCount(); ++r) {
        offfdes.Go(r);
        if (offfdes.Eof() || offfdes.IsDeleted())
            continue;
        if (offfdes.GetString("CODICE").toUpper().leftJustified(3, u' ') != cercato)
            continue;
        for (int i = 0; i < 3; ++i)
            righe[size_t(i)] = offfdes.GetTrimString(campoNota(i));
        return true;
    }
    return false;
}

} // namespace vorn
