// TFM_GESPRE: the quote's number lookup and its head and tail notes, kept
// in OFFFDES (TIPO "T" head, "P" tail) for later quotes.

#include "documents/u_gespre.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/preventivi_cliente.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

namespace {

constexpr int Si_note = 6; // Windows id of "Yes"

// OFFFDES through the catalogue, shared; false (shown) when it cannot open.
bool Apri_note_preventivo(Tabella &offfdes)
{
    // The catalogue lives only for this call, while offfdes belongs to the caller, who closes it
    // after a successful opening.
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, {&offfdes}, {QStringLiteral("OFFFDES")}, catalogo, true);
}

} // namespace

// Gives the next free code for a note of this kind, or an empty string when both numberings are
// used up. It looks at CODICE alone, not at TIPO, so plain numbers form one series shared by head
// and tail notes. The caller must hold the file lock until the new row is committed.
QString Codice_note_preventivo(Tabella &offfdes, QChar tipo)
{
    // Two counters over all the codes: by the kind's letter (its characters
    // 2 and 3) and plain (the whole code as a number).
    int lettera = 1, semplice = 1;
    for (uint32_t r = 1; r <= offfdes.RecCount(); ++r) {
        offfdes.Go(r);
        if (offfdes.Eof())
            continue;
        const QString codice = offfdes.GetTrimString("CODICE").toUpper();
        // With "T7" in the table and tipo 'T', mid(1, 2) gives "7" and the counter becomes 8. Text
        // that isn't a number converts to 0 and leaves it at 1 or more.
        if (codice.startsWith(tipo.toUpper()))
            lettera = std::max(lettera, codice.mid(1, 2).toInt() + 1);
        semplice = std::max(semplice, codice.toInt() + 1);
    }
    // The lettered series comes first: after "T99" the counter is 100, so the plain number is used
    // instead. Gaps left below the highest code are not filled.
    if (lettera <= 99)
        return QString(tipo.toUpper()) + QString::number(lettera);
    if (semplice <= 999)
        return QString::number(semplice);
    return {};
}

// Works only on a quote not yet loaded and with its tables open; otherwise the click does nothing.
void TFM_GESPRE::BTR_NUMEROClick()
{
    Preventivo_cliente &p = Preventivo();
    if (Caricato || !p.Aperto())
        return;
    Tabella &preventi = p.Tabella_di(QStringLiteral("PREVENTI"));
    Tabella &clienti = p.Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_preventivi_clienti(preventi, &clienti, 1, true, {}, {});
    // The list was handed the customers table too, so it goes back to the quote's customer whether
    // or not a row was chosen.
    if (p.cliente.record > 0)
        clienti.Go(p.cliente.record);
    // r is a record number in PREVENTI; zero or less leaves the form as it was.
    if (r > 0) {
        preventi.Go(uint32_t(r));
        AE_NUMERO->setValue(preventi.GetInteger("NUMERO"));
        ME_DATA->setDate(preventi.GetDate("DATA"));
        Carica_dati();
    }
    ED_SIGLA->setFocus();
}

void TFM_GESPRE::BTR_CODTESPIEClick(bool testa)
{
    QLineEdit *righe[] = {testa ? ED_NOTET1 : ED_NOTEC1, testa ? ED_NOTET2 : ED_NOTEC2, testa ? ED_NOTET3 : ED_NOTEC3};
    Tabella offfdes(QStringLiteral("OFFFDES"));
    if (Apri_note_preventivo(offfdes)) {
        const QString tipo = testa ? QStringLiteral("T") : QStringLiteral("P");
        offfdes.Query(QStringLiteral("UPPER(TIPO)=\"") + tipo + QStringLiteral("\""));
        offfdes.GoTop();
        const bool scelto = Apri_lista(
            offfdes,
            {.titolo = QStringLiteral("Descrizioni"),
             .colonne = {{.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 50},
                         {.campo = QStringLiteral("DESC1"),
                          .didascalia = QStringLiteral("Descrizione"),
                          .larghezza = 350}},
             .filtro_sql = QStringLiteral("UPPER(TIPO)='") + tipo + QStringLiteral("'")});
        // The fields are read from the row the list leaves current. A choice replaces all three
        // lines, blank ones included; without one they stay as typed.
        if (scelto && !offfdes.Eof())
            for (int i = 0; i < 3; ++i)
                righe[i]->setText(offfdes.GetTrimString("DESC" + std::to_string(i + 1)));
        offfdes.Query(QString());
        offfdes.Close();
    }
    righe[0]->setFocus();
}

void TFM_GESPRE::BTR_CODTESPIESALClick(bool testa)
{
    QLineEdit *righe[] = {testa ? ED_NOTET1 : ED_NOTEC1, testa ? ED_NOTET2 : ED_NOTEC2, testa ? ED_NOTET3 : ED_NOTEC3};
    QString testo;
    for (QLineEdit *e : righe)
        if (!e->text().trimmed().isEmpty())
            testo += e->text() + QLatin1Char('\n');
    if (testo.isEmpty())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nNOTE DI ") +
                            (testa ? QStringLiteral("TESTA") : QStringLiteral("CODA")) + QStringLiteral("\n\n") +
                            testo +
                            QStringLiteral("\nConfermi il salvataggio delle note per un successivo riutilizzo ?"),
                        QStringLiteral(" Salvataggio Note "), 292) != Si_note) {
        righe[0]->setFocus();
        return;
    }
    Tabella offfdes(QStringLiteral("OFFFDES"));
    if (Apri_note_preventivo(offfdes)) {
        try {
            // The new code is taken under the file lock: two workstations
            // never give the same one.
            if (!offfdes.Flock() && !Blocca_tabella(offfdes)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile salvare le Note."));
                offfdes.Close();
                righe[0]->setFocus();
                return;
            }
            // Refreshed after locking and before the scan, so that the code is counted with rows
            // other workstations have just added.
            offfdes.Refresh();
            const QChar tipo = testa ? u'T' : u'P';
            const QString codice = Codice_note_preventivo(offfdes, tipo);
            if (!codice.isEmpty()) {
                offfdes.AppendBlank();
                offfdes.ReplaceString("CODICE", codice);
                offfdes.ReplaceString("TIPO", QString(tipo));
                for (int i = 0; i < 3; ++i)
                    offfdes.ReplaceString("DESC" + std::to_string(i + 1), righe[i]->text());
                // Committed before the unlock, so the next workstation to get the lock finds this
                // code already taken.
                offfdes.Commit();
                Mostra_messaggio(QStringLiteral("Salvataggio Effettuato."));
            }
            offfdes.Unlock(0);
        } catch (const TableError &) {
            // The half-written row is dropped while the lock is still held.
            offfdes.Discard();
            offfdes.Unlock(0);
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile salvare le Note."));
        }
        offfdes.Close();
    }
    righe[0]->setFocus();
}

} // namespace vorn
