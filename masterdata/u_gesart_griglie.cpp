// TFM_GESART: the tools of page "componenti": copy of another product's
// formula, recalculation of the totals and the stock popup of a component.

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/lista_articoli.h"
#include "lib/liste/liste.h"
#include "lib/stampa/esporta_excel.h"
#include "masterdata/articolo_archivi.h"
#include "masterdata/u_gesart.h"
#include "platform/table/table_error.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace vorn {

// Fills and checks the component, supplier and customer grids of the article card, working on
// buffer tables obtained from m_archivi or from the grid itself. The formula copy replaces the
// component lines with those of another product and then refreshes the totals. The stock popup
// builds its lines in Voci_giacenza_componente and shows them in TB_VERGIAClick. Controllo_cella
// checks a typed cell and may rewrite its text and the columns tied to it. Picking or seeking an
// article moves the shared articles table, so those paths finish with Riposiziona_articolo.
void TFM_GESART::TB_FORMULAClick()
{
    if (!Griglia_chiusa) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
        return;
    }
    Tabella &a = m_archivi->articoli();
    int r = 0;
    QString scelto;
    try {
        r = Apri_lista_articoli(a, &m_archivi->listini(), nullptr, &m_archivi->fornitor(), nullptr, {}, {}, 1, 0, {}, 1,
                                nullptr, {}, false, false, 0, nullptr, false, 0, nullptr, {});
        // The list works directly on the articles table, so the chosen code is read at once, while
        // that table still stands on the picked row.
        if (r > 0)
            scelto = a.GetTrimString("CODICE").toUpper();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (r <= 0) {
        Riposiziona_articolo();
        return;
    }
    // The product's own formula is refused: source and target would be the same article.
    if (scelto == m_codice->text().trimmed().toUpper()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare l'articolo principale"));
        Riposiziona_articolo();
        return;
    }
    ui::WorkGrid *g = Griglia(Griglia_articolo::Componenti);
    Tabella &b = m_archivi->buffer(Griglia_articolo::Componenti);
    Tabella &com = m_archivi->laterale(Griglia_articolo::Componenti);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid is detached while the loops below move, append and delete records in its buffer; it
    // is attached again after the try block, so a table error does not leave it empty.
    g->attachTable(nullptr);
    try {
        // Lines flagged for deletion go first.
        for (uint32_t n = 1; n <= b.RecCount(); ++n) {
            b.Go(n);
            if (!b.IsDeleted() && b.GetInteger("ELIMINATO") == 1)
                b.Delete();
        }
        // The live lines in order; each copied line overwrites one.
        std::vector<uint32_t> righe;
        // Record numbers are collected before copying starts, so lines appended later do not enter
        // the list of lines to overwrite.
        for (uint32_t n = 1; n <= b.RecCount(); ++n) {
            b.Go(n);
            if (!b.IsDeleted())
                righe.push_back(n);
        }
        com.Refresh();
        com.SetOrder(1);
        // Soft seek stops at the first key not below the one asked, so a product without
        // components lands on another code or at the end; the loop condition then ends the copy at
        // once. The mode is switched off straight after because the table object is shared.
        com.SetSoftSeek(true);
        com.Seek(scelto.leftJustified(20, QLatin1Char(' '), true));
        com.SetSoftSeek(false);
        size_t copiate = 0;
        for (; !com.Eof() && com.GetTrimString("CODICEPRO").toUpper() == scelto; com.Skip(1), ++copiate) {
            // Existing lines are reused first and the rest appended. With 5 live lines and 3 to
            // copy, the first three are overwritten and the last two deleted below; with 2 live
            // lines and 3 to copy, one is appended.
            if (copiate < righe.size()) {
                b.Go(righe[copiate]);
                // Copia_record would replace PUNTA with the source line's value, so the
                // overwritten line's own value is kept aside and put back. An appended line gets 0
                // instead.
                const int64_t punta = b.GetLong("PUNTA");
                Copia_record(b, com);
                b.ReplaceLong("PUNTA", punta);
            } else {
                b.AppendBlank();
                Copia_record(b, com);
                b.ReplaceLong("PUNTA", 0);
            }
            // The copied line still carries the source product's code and must be handed to the
            // article on the card.
            b.ReplaceString("CODICEPRO", m_codice->text().trimmed().toUpper());
            b.ReplaceLong("ELIMINATO", 0);
            const QString componente = com.GetTrimString("CODICECOM");
            a.Refresh();
            a.SetOrder(1);
            // The description comes from the component's own article record, and is left blank
            // when no article has that code.
            b.ReplaceString("DESC", a.Seek(componente.toUpper().leftJustified(20, QLatin1Char(' '), true)) &&
                                            a.GetTrimString("CODICE").toUpper() == componente.toUpper()
                                        ? a.GetTrimString("DESC")
                                        : QString());
            b.Commit();
        }
        // With nothing copied the live lines stay as they were, though those flagged for deletion
        // are already gone.
        if (copiate == 0) {
            // The wait cursor is lifted while the message is open and then set again, which keeps
            // the final restoreOverrideCursor paired.
            QApplication::restoreOverrideCursor();
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo senza componenti."));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            for (size_t i = copiate; i < righe.size(); ++i) {
                b.Go(righe[i]);
                b.Delete();
            }
        }
    } catch (const TableError &e) {
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    g->attachTable(&b);
    Totali_componenti();
    Riposiziona_articolo();
    QApplication::restoreOverrideCursor();
}

void TFM_GESART::TB_RICALCOLAFORClick()
{
    Totali_componenti();
}

// Returns the popup's lines: the total stock, an empty string standing for a separator, then the
// single quantities. An empty list means there is no current component, or its article was not
// found.
QStringList TFM_GESART::Voci_giacenza_componente()
{
    QStringList voci;
    ui::WorkGrid *g = Griglia(Griglia_articolo::Componenti);
    Tabella &b = m_archivi->buffer(Griglia_articolo::Componenti);
    if (!g->table() || g->currentRecNo() == 0)
        return voci;
    try {
        b.Go(g->currentRecNo());
        const QString componente = b.GetTrimString("CODICECOM").toUpper();
        if (componente.isEmpty())
            return voci;
        Tabella &a = m_archivi->articoli();
        a.Refresh();
        a.SetOrder(1);
        if (!a.Seek(componente.leftJustified(20, QLatin1Char(' '), true)) ||
            a.GetTrimString("CODICE").toUpper() != componente) {
            Riposiziona_articolo();
            return voci;
        }
        voci << Quantita_q3(a.GetDouble("GIACENZA")) + QStringLiteral("  - Giacenza Totale") << QString();
        const Impostazioni_magazzino m = Leggi_magazzino(m_archivi->tab_mag());
        Tabella &d = m_archivi->depositi();
        bool trovato = false;
        // The per-deposit record is looked up only if deposits, colours or sizes are in use;
        // otherwise all quantities count as 0 and just the total is listed.
        if (m.depositi || m.colori || m.taglie) {
            d.Refresh();
            d.SetOrder(1);
            trovato = d.Seek(QStringLiteral("A") + componente.leftJustified(20, QLatin1Char(' '), true)) &&
                      d.GetTrimString("CODICE").toUpper() == componente;
        }
        // Fields count from 1 and names from 0: QTA3 is labelled with m_nomi_depositi[2]. Zero
        // quantities are skipped, negative ones are shown.
        for (int n = 1; n <= 32; ++n) {
            const double q = trovato ? d.GetDouble("QTA" + std::to_string(n)) : 0.0;
            if (q == 0)
                continue;
            const QString nome = m_nomi_depositi[size_t(n - 1)].trimmed();
            voci << Quantita_q3(q) + QStringLiteral("  - ") + (nome.isEmpty() ? QStringLiteral("***") : nome);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Riposiziona_articolo();
    return voci;
}

void TFM_GESART::TB_VERGIAClick()
{
    const QStringList voci = Voci_giacenza_componente();
    if (voci.isEmpty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MENU_GIACENZE"));
    for (const QString &v : voci)
        if (v.isEmpty())
            menu.addSeparator();
        else
            menu.addAction(v);
    menu.exec(QCursor::pos());
}

// Returns false to refuse the cell. On true, testo holds the value to keep, which may differ from
// what was typed; columns not handled here are accepted unchanged.
bool TFM_GESART::Controllo_cella(Griglia_articolo g, uint32_t record, const QString &campo, QString &testo)
{
    const bool fornitori = g == Griglia_articolo::Fornitori;
    if (campo == QLatin1String("CODLIN")) {
        QString descrizione, trovato;
        int r = Cerca_lingua(testo.trimmed(), descrizione, trovato, false, nullptr);
        // The lookup is repeated with the fourth argument true only when the first attempt finds
        // nothing.
        if (r <= 0)
            r = Cerca_lingua(testo.trimmed(), descrizione, trovato, true, nullptr);
        if (r <= 0 || trovato.isEmpty())
            return false;
        testo = trovato;
        return true;
    }
    if ((fornitori || g == Griglia_articolo::Clienti) &&
        (campo == QLatin1String("MMCC") || campo == QLatin1String("SSSS"))) {
        Table *b = Griglia(g)->table();
        if (!b)
            return true;
        try {
            b->Go(record);
            if (campo == QLatin1String("MMCC")) {
                // Another master code drops the sub-account already chosen.
                if (Stringa_in_intero(testo) != b->GetInteger("MMCC") && b->GetInteger("SSSS") > 0) {
                    b->ReplaceLong("SSSS", 0);
                    b->ReplaceString("DESC", QString());
                    b->Commit();
                }
                return true;
            }
            // The typed sub-account is checked under the master code already stored in the line.
            const int mmcc = b->GetInteger("MMCC");
            const int ssss = Stringa_in_intero(testo);
            Tabella &t = fornitori ? m_archivi->fornitor() : m_archivi->clienti();
            QString nome;
            int r = fornitori
                        ? Fornitore_della_coppia(mmcc, ssss, nome)
                        : Trova_conto(nullptr, &t, nullptr, nullptr, mmcc, ssss, nome, true, QStringLiteral("C"), true);
            int nuovo_mmcc = mmcc, nuovo_ssss = ssss;
            if (r <= 0) {
                // An unknown account opens the list. Leaving it without a choice gives 0 for both
                // codes and an empty name, which clears the line's account.
                r = fornitori ? Apri_lista_fornitori(t, {}, mmcc, 1, ssss) : Apri_lista_clienti(t, {}, mmcc, 1, ssss);
                nuovo_mmcc = r > 0 ? t.GetInteger("MMCC") : 0;
                nuovo_ssss = r > 0 ? t.GetInteger("SSSS") : 0;
                nome = r > 0 ? t.GetTrimString("RAG_SOC") : QString();
            }
            b->Go(record);
            // MMCC is written too, since the account picked from the list may belong to another
            // master code. SSSS goes back through testo instead.
            b->ReplaceLong("MMCC", nuovo_mmcc);
            b->ReplaceString("DESC", nome);
            b->Commit();
            testo = QString::number(nuovo_ssss);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
        return true;
    }
    return true;
}

void TFM_GESART::Aggiorna_variazioni()
{
    ui::WorkGrid *g = Griglia(Griglia_articolo::Clienti);
    if (!g || !g->table())
        return;
    // convendlis picks the price list for the reference price: with 2, PREZZO_2 is reduced by
    // SCONTOL_2 and then by SCONTO_1 and SCONTO_2, which do not depend on the list.
    const int n = m_opzioni->convendlis;
    const auto v = [this](const QString &c) { return Stringa_in_numero(Testo(c)); };
    const double riferimento =
        Applica_percentuali(QStringLiteral("-"), 4, v(QStringLiteral("PREZZO_") + QString::number(n)),
                            v(QStringLiteral("SCONTOL_") + QString::number(n)), v(QStringLiteral("SCONTO_1")),
                            v(QStringLiteral("SCONTO_2")));
    try {
        Variazioni_condizioni(m_archivi->buffer(Griglia_articolo::Clienti), &m_archivi->clienti(), riferimento);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    g->reload();
}

void TFM_GESART::TB_EXCCVAClick()
{
    Esporta_griglia_excel(QStringLiteral("ARTICOLI - Clienti Condizioni di Vendita"),
                          *Griglia(Griglia_articolo::Clienti), SB_INFO);
}

} // namespace vorn
