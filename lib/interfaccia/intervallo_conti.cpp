/*
 * Keeps the two ends of an account range in step with their six inputs. Leaving an input compares
 * the typed text with the remembered end; a change is looked up in the archives, and what is not
 * found opens the list. Results reach the screen through Metti, which stores an end and rewrites
 * its inputs together, so the remembered end and the fields agree after each outcome. The way of
 * giving the range and the option flags must be set before Tutti or the exits they are to govern.
 */
#include "lib/interfaccia/intervallo_conti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <QLineEdit>

#include <algorithm>

namespace vorn {

Intervallo_conti::Intervallo_conti(const Campi_intervallo_conti &campi, const QString &tabella, const QString &titolo)
    : m_campi(campi), m_tabella(tabella), m_titolo(titolo)
{
}

// A table name other than CLIENTI counts as suppliers.
QString Intervallo_conti::Tipo_conto() const
{
    return m_tabella == u"CLIENTI" ? QStringLiteral("C") : QStringLiteral("F");
}

// Zero codes show as empty inputs, not as 0, and Stringa_in_intero is what reads them back when
// the input is left.
void Intervallo_conti::Metti(bool da, const Estremo_conto &e)
{
    (da ? m_da : m_a) = e;
    (da ? m_campi.da_mmcc : m_campi.a_mmcc)->setText(e.mmcc > 0 ? QString::number(e.mmcc) : QString());
    (da ? m_campi.da_ssss : m_campi.a_ssss)->setText(e.ssss > 0 ? QString::number(e.ssss) : QString());
    (da ? m_campi.da_nome : m_campi.a_nome)->setText(e.nome);
}

void Intervallo_conti::Tutti()
{
    Tabella t(m_tabella), catalogo(QStringLiteral("TABM2"));
    auto estremo = [](Tabella &t) {
        return Estremo_conto{int(t.GetLong("MMCC")), int(t.GetLong("SSSS")), t.RecNo(),
                             t.GetTrimString("RAG_SOC").toUpper()};
    };
    // Both ends are emptied first, so an empty table or archives that do not open leave no account
    // of the previous order behind.
    Metti(true, {});
    Metti(false, {});
    if (Apri_archivi(false, {&t}, {}, catalogo, true)) {
        try {
            t.SetOrder(m_per_nome ? 2 : 1);
            t.GoTop();
            if (!t.Eof()) {
                Metti(true, estremo(t));
                t.GoBottom();
                Metti(false, estremo(t));
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
        }
    }
    // Done even when the archives did not open: the enabled inputs must match the way chosen in
    // each case.
    for (QLineEdit *e : {m_campi.da_mmcc, m_campi.da_ssss, m_campi.a_mmcc, m_campi.a_ssss})
        e->setEnabled(!m_per_nome);
    for (QLineEdit *e : {m_campi.da_nome, m_campi.a_nome})
        e->setEnabled(m_per_nome);
}

bool Intervallo_conti::Uscita(QWidget *w, bool cambiato)
{
    const Campi_intervallo_conti &c = m_campi;
    if (w == c.da_mmcc || w == c.a_mmcc)
        Uscita_mastro(w == c.da_mmcc);
    else if (w == c.da_ssss || w == c.a_ssss)
        Uscita_sottoconto(w == c.da_ssss);
    else if (w == c.da_nome || w == c.a_nome) {
        if (cambiato)
            Uscita_nome(w == c.da_nome);
    } else
        return false;
    return true;
}

void Intervallo_conti::Uscita_mastro(bool da)
{
    if (m_cerca_ogni_uscita)
        return;
    const Estremo_conto &e = da ? m_da : m_a;
    const int mmcc = Stringa_in_intero((da ? m_campi.da_mmcc : m_campi.a_mmcc)->text());
    // The same master code keeps the sub-account already there. Another one drops sub-account,
    // record and name: with 12 and 5 remembered, typing 13 leaves 13 alone until a sub-account is
    // given.
    if (mmcc > 0 && mmcc == e.mmcc)
        return;
    Estremo_conto nuovo;
    nuovo.mmcc = mmcc;
    Metti(da, nuovo);
}

void Intervallo_conti::Uscita_sottoconto(bool da)
{
    const Estremo_conto &e = da ? m_da : m_a;
    const int mmcc = Stringa_in_intero((da ? m_campi.da_mmcc : m_campi.a_mmcc)->text());
    const int ssss = Stringa_in_intero((da ? m_campi.da_ssss : m_campi.a_ssss)->text());
    // Nothing to do when the pair is complete or wholly empty and equals the remembered one. With
    // m_cerca_ogni_uscita a record is needed as well, so an empty pair or an account without a
    // record goes on to the search.
    if ((mmcc > 0) == (ssss > 0) && mmcc == e.mmcc && ssss == e.ssss && (e.record > 0 || !m_cerca_ogni_uscita))
        return;
    Conto_cercato conto{.mmcc = mmcc, .ssss = ssss, .tipo = Tipo_conto()};
    const int record = Trova_conto(conto);
    if (record <= 0) {
        Lista(da);
        return;
    }
    const Estremo_conto trovato{mmcc, ssss, uint32_t(record), conto.nome.trimmed().toUpper()};
    Metti(da, trovato);
    if (da && m_da_anche_a)
        Metti(false, trovato);
}

void Intervallo_conti::Uscita_nome(bool da)
{
    const Estremo_conto &e = da ? m_da : m_a;
    const QString nome = (da ? m_campi.da_nome : m_campi.a_nome)->text().trimmed().toUpper();
    // An empty name does not stop here: it skips the search below, leaves record at 0 and so opens
    // the list.
    if (!nome.isEmpty() && nome == e.nome)
        return;
    int record = 0, mmcc = 0, ssss = 0;
    Tabella t(m_tabella), catalogo(QStringLiteral("TABM2"));
    if (!nome.isEmpty() && Apri_archivi(false, {&t}, {}, catalogo, true)) {
        try {
            record = Trova_ragione_sociale(t, nome, mmcc, ssss);
        } catch (const TableError &x) {
            Errore_tabella(t, x);
            // After a table error the list is not opened and the end stays as it was.
            return;
        }
    }
    if (record <= 0) {
        Lista(da);
        return;
    }
    const Estremo_conto trovato{mmcc, ssss, uint32_t(record), nome};
    Metti(da, trovato);
    if (da && m_da_anche_a)
        Metti(false, trovato);
}

// The table's own list on the pair (by code) or the name (by name) typed,
// else its first account; the record chosen, 0 for none.
int Intervallo_conti::Lista_semplice(int &mmcc, int &ssss, QString &nome) const
{
    Tabella t(m_tabella), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&t}, {}, catalogo, true))
        return 0;
    try {
        t.SetOrder(m_per_nome ? 2 : 1);
        t.SetSoftSeek(true);
        // With soft seek a missing key stops on the next one in order; past the last key the table
        // is at its end and the list starts from the top. Soft seek is switched off again at once,
        // before the list uses the table.
        t.Seek(m_per_nome ? nome.trimmed() : Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        t.SetSoftSeek(false);
        if (t.Eof())
            t.GoTop();
        std::vector<Colonna_lista_generica> colonne = Colonne_conti(QStringLiteral("Ragione Sociale"), 230);
        // Moves the first two columns to the back: MMCC, SSSS, name becomes name, MMCC, SSSS. At
        // least two columns must be there.
        if (m_per_nome)
            std::rotate(colonne.begin(), colonne.begin() + 2, colonne.end());
        // Returning here leaves mmcc, ssss and nome as the caller passed them, so Lista still sees
        // the typed values after a cancel.
        if (!Apri_lista(t, {.titolo = m_titolo, .colonne = colonne}) || t.Eof())
            return 0;
        mmcc = int(t.GetLong("MMCC"));
        ssss = int(t.GetLong("SSSS"));
        nome = t.GetTrimString("RAG_SOC").toUpper();
        return int(t.RecNo());
    } catch (const TableError &x) {
        Errore_tabella(t, x);
        return 0;
    }
}

void Intervallo_conti::Lista(bool da)
{
    const Estremo_conto &e = da ? m_da : m_a;
    // The list starts from what is typed in the fields.
    const int mmcc = Stringa_in_intero((da ? m_campi.da_mmcc : m_campi.a_mmcc)->text());
    const int ssss = Stringa_in_intero((da ? m_campi.da_ssss : m_campi.a_ssss)->text());
    const QString nome = (da ? m_campi.da_nome : m_campi.a_nome)->text().trimmed().toUpper();
    Codice_contabile_scelto scelta{.ricerca = m_per_nome ? nome : QString(),
                                   .mmcc = mmcc,
                                   .ssss = ssss,
                                   .nome = nome,
                                   .ordine = m_per_nome ? 2 : 1,
                                   .tipo = Tipo_conto(),
                                   .titolo = m_titolo,
                                   .ordine_mancato = m_lista_dal_primo ? (m_per_nome ? 2 : 1) : 0};
    const int record =
        m_lista_semplice ? Lista_semplice(scelta.mmcc, scelta.ssss, scelta.nome) : Apri_lista_codici_contabili(scelta);
    // Without a choice the options are tried in this order: emptying, then what the list gave
    // back, then rewriting. The first one set decides, and with none set the inputs keep what was
    // typed.
    if (record > 0) {
        const Estremo_conto scelto{scelta.mmcc, scelta.ssss, uint32_t(record), scelta.nome.trimmed().toUpper()};
        Metti(da, scelto);
        if (da && m_da_anche_a)
            Metti(false, scelto);
    } else if (m_annullo_svuota) {
        Metti(da, {});
    } else if (m_annullo_restituito) {
        const Estremo_conto restituito{scelta.mmcc, scelta.ssss, 0, scelta.nome.trimmed().toUpper()};
        Metti(da, restituito);
        if (da && m_da_anche_a)
            Metti(false, restituito);
    } else if (m_annullo_riscrive) {
        // A copy, because e refers to m_da or m_a, the very member that Metti assigns.
        const Estremo_conto dato = e;
        Metti(da, dato);
        if (da && m_da_anche_a)
            Metti(false, dato);
    }
    QLineEdit *fuoco = da ? m_campi.da_mmcc : m_campi.a_mmcc;
    if (m_per_nome)
        fuoco = da ? m_campi.da_nome : m_campi.a_nome;
    else if (record > 0)
        fuoco = da ? m_campi.da_ssss : m_campi.a_ssss;
    fuoco->setFocus(Qt::OtherFocusReason);
}

} // namespace vorn
