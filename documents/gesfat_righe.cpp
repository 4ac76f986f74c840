// TFM_GESFAT: the line keys beyond the frame's (Ctrl+B alternatives,
// Ctrl+O removal of an order's lines) and the cell checks that look codes
// up (packaging, revenue account).
#include "documents/u_gesfat.h"

#include "documents/gesfat_caricamenti.h"
#include "documents/griglia_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/fattura_documento.h"
#include "lib/documenti/prelievi_movimento.h"
#include "lib/documenti/prelievo_ordini.h"
#include "lib/documenti/righe_caricamento_fattura.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/lista_articoli.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QKeyEvent>

namespace vorn {

// The current line of the grid, the buffer on it; 0 when none.
uint32_t TFM_GESFAT::Riga_corrente()
{
    Tabella &b = m_doc->Buffer();
    const uint32_t r = DBG_FAT->currentRecNo();
    if (r == 0 || r > b.RecCount())
        return 0;
    b.Go(r);
    return r;
}

bool TFM_GESFAT::Tasti_riga(QKeyEvent *e)
{
    if (e->modifiers() != Qt::ControlModifier || DBG_FAT->editorOpen() || !m_doc->Aperto())
        return false;
    Tabella &b = m_doc->Buffer();
    switch (e->key()) {
    case Qt::Key_B:
        if (!m_doc->Sola_lettura() && Riga_corrente() > 0 && b.GetTrimString("TIPO").toUpper() == u"A" &&
            b.GetInteger("ELIMINATO") != 1)
            RicercaAlternativo();
        return true;
    case Qt::Key_O:
        if (!m_doc->Sola_lettura() && Riga_corrente() > 0)
            EliminaRigheOrdine();
        return true;
    default:
        return false;
    }
}

// An alternative article goes into the article cell, to be confirmed.
void TFM_GESFAT::RicercaAlternativo()
{
    Documento_fattura &m = *m_doc;
    QString codice = m.Buffer().GetTrimString("ARTICOLO").toUpper();
    if (Apri_lista_alternativi(m.Tabella_di(QStringLiteral("ARTICOLI")), &m.Tabella_di(QStringLiteral("LISTINI")),
                               &m.Tabella_di(QStringLiteral("TAB_CLS")), nullptr, nullptr, codice,
                               CB_LISTINO->currentIndex() + 1) > 0 &&
        !codice.trimmed().isEmpty())
        DBG_FAT->Codice_in_cella(QStringLiteral("DBG_FATARTICOLO"), codice.trimmed());
    else
        DBG_FAT->setFocus();
}

// Every line of the current line's order leaves the invoice, and the order
// its list of locked orders (a new invoice lets the order go).
void TFM_GESFAT::EliminaRigheOrdine()
{
    Documento_fattura &m = *m_doc;
    Tabella &b = m.Buffer();
    if (b.GetInteger("ORDINE") <= 0)
        return;
    const uint32_t riga = b.RecNo();
    const QModelIndex cella = DBG_FAT->currentIndex();
    DBG_FAT->attachTable(nullptr);
    // The order tables are open whenever the list holds an order.
    if (!Togli_righe_ordine(*Prelievo_fattura(m, m_caricamenti->Ordini(), Stato_prelievi(), false),
                            m_caricamenti->Ordini_bloccati, Caricato, true)) {
        b.Go(riga);
        DBG_FAT->attachTable(&b);
        DBG_FAT->goToRow(cella.row(), cella.column());
        return;
    }
    DBG_FAT->attachTable(&b);
    Aggiorna_totali();
    Pannello_riga();
}

// The packaging code typed: found silently, else chosen in the list.
bool TFM_GESFAT::Controlla_imballo(QString &valore)
{
    valore = valore.trimmed().toUpper();
    if (valore.isEmpty())
        return true;
    QString descrizione, trovato;
    if (Cerca_imballo(valore, descrizione, trovato, false, 1, nullptr, true) <= 0 &&
        Cerca_imballo(valore, descrizione, trovato, true, 1, nullptr, true) <= 0)
        trovato.clear();
    valore = trovato;
    return true;
}

// After a packaging code: its description and record; a code not found
// leaves no quantity.
void TFM_GESFAT::Dati_imballo(const QString &campo)
{
    Tabella &b = m_doc->Buffer();
    const char n = campo.endsWith(u'1') ? '1' : '2';
    const QByteArray codice = QByteArrayLiteral("IMBVUO_") + n;
    QString descrizione, trovato;
    const int record =
        b.GetTrimString(codice.constData()).isEmpty()
            ? 0
            : Cerca_imballo(b.GetTrimString(codice.constData()), descrizione, trovato, false, 1, nullptr, true);
    b.ReplaceString((QByteArrayLiteral("IMBVUO_D_") + n).constData(), record > 0 ? descrizione : QString());
    b.ReplaceDouble((QByteArrayLiteral("PIMB") + n).constData(), std::max(record, 0));
    if (record <= 0)
        b.ReplaceDouble((QByteArrayLiteral("QTAIMBVUO") + n).constData(), 0);
    b.Commit();
}

// The revenue account MMCC_MERCI + the typed sub-account in the chart of
// accounts; missing, the chart's list on those values gives it.
bool TFM_GESFAT::Controlla_conto(QString &valore)
{
    Tabella &b = m_doc->Buffer();
    int mmcc = b.GetInteger("MMCC_MERCI"), ssss = Stringa_in_intero(valore.trimmed());
    if (mmcc == 0 && ssss == 0)
        return true;
    QString nome;
    if (Trova_conto(nullptr, nullptr, nullptr, nullptr, mmcc, ssss, nome, false, QStringLiteral("P"), true) > 0)
        return true;
    if (Apri_lista_codici_contabili(nullptr, nullptr, nullptr, QString(), mmcc, ssss, nome, 1, QStringLiteral("P"),
                                    QString(), 0) <= 0)
        return false;
    b.ReplaceDouble("MMCC_MERCI", mmcc);
    b.Commit();
    valore = QString::number(ssss);
    return true;
}

} // namespace vorn
