// The headings of the transport document's line grid: the code finds a
// line among the document's, the description chooses the translation
// language of the article descriptions and describes the lines again.

#include "documents/comune/griglia_righe.h"
#include "documents/comune/lingua_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/base/trova_riga.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

#include <QHeaderView>

namespace vorn {

// The ARTTRA table object is only created here; Scegli_lingua opens it when a language is chosen,
// so its users test IsOpen first.
void TFM_GESDDT::Crea_intestazioni_righe()
{
    m_arttra = std::make_unique<Tabella>(QStringLiteral("ARTTRA"));
    QObject::connect(DBG_BOL->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_BOLColumnClick(c); });
}

// Columns are looked up by name, so the match holds if their order changes. Clicks on other
// headings, or while a cell is being edited, do nothing.
void TFM_GESDDT::DBG_BOLColumnClick(int colonna)
{
    if (DBG_BOL->editorOpen())
        return;
    if (colonna == DBG_BOL->columnByName(QStringLiteral("DBG_BOLARTICOLO")))
        Trova_riga();
    else if (colonna == DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC")))
        Scegli_lingua();
}

// Detaches the grid while the search sorts and moves the buffer, then attaches it again and places
// the cursor by record number.
void TFM_GESDDT::Trova_riga()
{
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    if (!m.Aperto() || b.RecCount() == 0)
        return;
    // The record is noted before the grid is detached, as it is the row to return to when no line
    // is chosen.
    const uint32_t prima = DBG_BOL->currentRecNo();
    Pannello_riga_attivo = false;
    DBG_BOL->attachTable(nullptr);
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    // The status comes back once the lines are sorted, before the list.
    const uint32_t scelta =
        Trova_riga_dettaglio(b, QStringLiteral("_BOLMOV"), [&] { SB_INFO->setPanelText(0, stato); });
    // Set again after the search, so the old status is back even if the callback was not reached.
    SB_INFO->setPanelText(0, stato);
    Pannello_riga_attivo = true;
    DBG_BOL->attachTable(&b);
    // The chosen line, else the one before, else the first.
    const int codice = DBG_BOL->columnByName(QStringLiteral("DBG_BOLARTICOLO"));
    // With record 7 chosen on row 2 and record 3 current before on row 5, the cursor goes to row
    // 2. With scelta 0 it goes to row 5, and if neither record is found, to row 0.
    int riga = -1, riga_prima = 0;
    for (int i = 0; i < DBG_BOL->rowCount(); ++i) {
        const uint32_t r = DBG_BOL->model()->index(i, 0).data(ui::RecNoRole).toUInt();
        if (scelta > 0 && r == scelta)
            riga = i;
        if (r == prima)
            riga_prima = i;
    }
    DBG_BOL->goToRow(riga >= 0 ? riga : riga_prima, codice);
    DBG_BOL->setFocus();
}

// Works on one article line, type A. A translation into the chosen language comes first; the
// article's notes are tried only when none was made. Record 0 or one past the end is ignored.
void TFM_GESDDT::Traduzione_riga(uint32_t r)
{
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    if (r == 0 || r > b.RecCount())
        return;
    b.Go(r);
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    const QString codice = b.GetTrimString("ARTICOLO");
    if (!Lingua_descrizioni.isEmpty() && m_arttra->IsOpen() &&
        Traduci_riga_documento(b, *m_arttra, codice, Lingua_descrizioni) == 1) {
        // Reached only when the translation returned exactly 1; other results fall through to the
        // notes.
        Righe_aggiunte();
    } else if (r == b.RecCount() && !m_note_articolo.isEmpty()) {
        // Notes are inserted only for the last line, so growth of the table shows whether any came
        // in: with r 5 of 5, a count of 7 afterwards means two new lines.
        Inserisci_note_articolo(codice, m_note_articolo, r, m.Tabella_di(QStringLiteral("ARTNOTE")), b, QString());
        if (b.RecCount() > r)
            Righe_aggiunte();
    }
    // The inserts can leave the buffer on another record, so it goes back to the line asked for.
    b.Go(r);
}

void TFM_GESDDT::Scegli_lingua()
{
    Documento_trasporto &m = *m_doc;
    Tabella &b = m.Buffer();
    // Closed first, so that a table opened for the previous language is not used for the new one.
    if (m_arttra->IsOpen())
        m_arttra->Close();
    const int c = DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC"));
    // The translations through the catalogue; a language without them is
    // no language.
    const bool ripristina = Scegli_lingua_righe(DBG_BOL, c, m.Aperto() && b.RecCount() > 0 && !m.Sola_lettura(),
                                                Lingua_descrizioni, Nome_lingua, [this](const QString &) {
                                                    // The catalogue is needed only while ARTTRA is being
                                                    // opened, so it is closed whether or not that
                                                    // worked; the result tells the caller if the
                                                    // language has translations.
                                                    Tabella catalogo(QStringLiteral("TABM2"));
                                                    const bool ok =
                                                        Apri_archivi(false, {m_arttra.get()}, {}, catalogo, true);
                                                    catalogo.Close();
                                                    return ok;
                                                });
    if (!ripristina)
        return;
    // The grid stays detached while the buffer's records are walked and rewritten, then starts
    // again from the first line.
    DBG_BOL->attachTable(nullptr);
    Ripristina_descrizioni_righe(b, m.Tabella_di(QStringLiteral("ARTICOLI")), *m_arttra, Lingua_descrizioni);
    DBG_BOL->attachTable(&b);
    DBG_BOL->goToRow(0, c);
    DBG_BOL->goToRow(0, DBG_BOL->startColumn ? DBG_BOL->startColumn() : 0);
    DBG_BOL->setFocus();
}

} // namespace vorn
