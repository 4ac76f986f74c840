/*
 * Adds tool buttons and page-change rules to an order form that is already built, and runs the
 * tools behind them: taking in a customer quote, adding components, printing a picking list and
 * grouping the lines. The order object holds the buffer of lines shown by the grid, so tools that
 * rework it go through one helper that detaches the grid, acts, reattaches it and refreshes the
 * totals. Page changes meet two hooks: onChanging can refuse the move and fills the groups page,
 * then currentChanged sets the buttons for the page entered.
 */
#include "documents/ordini/strumenti_gesorc.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/ordini/u_gesorc.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/preventivi_cliente.h"
#include "lib/ordini/strumenti_ordine.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace vorn {

namespace {

// LISTA PRELIEVO of M_GESORC.ini [ATTIVA]: 0 no list, 2 by code, else by location.
int opzioneListaPrelievo()
{
    // The option file is read again at each call, so a changed setting shows at the next change of
    // page without reopening the form.
    const auto cartella =
        resolvePath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    const auto file = findInFolder(cartella, "M_GESORC.ini");
    // A missing or unreadable file counts as 0, which keeps the button hidden, since it is shown
    // only for values above 0.
    IniFile ini;
    if (!file || !ini.load(*file))
        return 0;
    return ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("LISTA PRELIEVO"));
}

// The lines and totals after a tool changed the buffer.
template <class Azione> void sulleRighe(TFM_GESORC &f, Azione azione)
{
    // The grid lets go of the buffer first, because the action may add or move records under it.
    // Reattaching rebuilds the view, but the current line is lost: a caller that needs it must
    // note it before and restore it after.
    f.DBG_ORD->attachTable(nullptr);
    azione();
    f.DBG_ORD->attachTable(&f.Ordine().Buffer());
    f.Aggiorna_totali();
}

} // namespace

// Needs the pages, the tool bar and the quote field to exist. To be run once per form: a second
// run would add the buttons again and wrap the onChanging guard around itself.
void Installa_strumenti_ordine(TFM_GESORC &f)
{
    auto pulsante = [&f](const char *testo, const char *nome, const char *suggerimento) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), f.TB_TASTI, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        if (f.TB_TASTI->layout())
            f.TB_TASTI->layout()->addWidget(b);
        return b;
    };
    auto *componenti = pulsante(" F5 - Componenti", "TB_COMPONENTI", "F5 - Componenti");
    // Hidden until the lines page is entered, where the warehouse setting decides.
    componenti->setVisible(false);
    QObject::connect(componenti, &QAbstractButton::clicked, &f, [&f] { Componenti_ordine(f); });
    auto *prelievo = pulsante(" Lista prelievo", "TB_PRELIEVO", "Lista prelievo");
    prelievo->setVisible(opzioneListaPrelievo() > 0);
    QObject::connect(prelievo, &QAbstractButton::clicked, &f, [&f] { Lista_prelievo_ordine(f); });
    // The picking list stands on the header; the components, which work on
    // the lines, on the lines page where the warehouse keeps them. The
    // "Email" and article pages leave the bar as they find it.
    QObject::connect(f.PC_DOCUMENTO, &QTabWidget::currentChanged, &f, [&f, componenti, prelievo] {
        // The signal comes after the change, so this is the page just entered, not the one left.
        QWidget *pagina = f.PC_DOCUMENTO->currentPage();
        // The groups tab is named only once the lines have been opened.
        if (pagina == f.TS_CORPO)
            f.PC_DOCUMENTO->setTabText(f.PC_DOCUMENTO->indexOf(f.TS_GRUPPI), QStringLiteral("Gruppi"));
        else if (pagina == f.TS_DATI || pagina == f.dxTS_ACCONTI)
            f.PC_DOCUMENTO->setTabText(f.PC_DOCUMENTO->indexOf(f.TS_GRUPPI), QString());
        if (pagina == f.TS_DATI || pagina == f.TS_CORPO || pagina == f.TS_GRUPPI || pagina == f.dxTS_ACCONTI)
            f.Pulsanti_testata(pagina == f.TS_DATI);
        if (pagina == f.TS_DATI) {
            prelievo->setVisible(opzioneListaPrelievo() > 0);
            componenti->setVisible(false);
        } else if (pagina == f.TS_CORPO) {
            prelievo->setVisible(false);
            // The warehouse record is read afresh at each entry to the lines, so the button
            // follows a setting changed meanwhile; with no record it stays hidden.
            Tabella &mag = f.Ordine().Tabella_di(QStringLiteral("TAB_MAG"));
            mag.Refresh();
            mag.GoTop();
            componenti->setVisible(!mag.Eof() && Campo_maiuscolo(mag, "AREASTADO") == u"M");
        } else if (pagina == f.TS_GRUPPI || pagina == f.dxTS_ACCONTI) {
            prelievo->setVisible(false);
            componenti->setVisible(false);
        }
    });
    // "Gruppi": a view of the lines, filled at every entry.
    // A click on its band goes back to the lines, as Esc does.
    f.DTL_GRUPPI = Crea_pagina_gruppi(*f.PC_DOCUMENTO, "dxTS_GRUPPI", f.TS_GRUPPI,
                                      [&f] { f.PC_DOCUMENTO->userChange(f.PC_DOCUMENTO->indexOf(f.TS_CORPO)); });
    Gruppi_ordinabili(*f.DTL_GRUPPI);
    f.TB_GRUPPI = pulsante(" F6 - Riepilogo Gruppi", "TB_GRUPPI", "F6 - Raggruppa qtà e importi per Gruppi");
    QObject::connect(f.TB_GRUPPI, &QAbstractButton::clicked, &f, [&f] { Gruppi_ordine(f); });
    // The guard already in place is copied and asked first. Its refusal ends the move before the
    // order's state is recomputed or the groups are filled.
    auto guardia = f.PC_DOCUMENTO->onChanging;
    f.PC_DOCUMENTO->onChanging = [&f, guardia](QWidget *da, QWidget *a) {
        if (guardia && !guardia(da, a))
            return false;
        // Leaving the lines: the order's state from what they hold now.
        if (da == f.TS_CORPO && a != f.TS_CORPO)
            f.Stato_dalle_righe();
        // From here on only a move into the groups page matters, and it is accepted from the lines
        // page alone: header to groups is refused, lines to groups goes on.
        if (a != f.TS_GRUPPI)
            return true;
        if (da != f.TS_CORPO)
            return false;
        // Emptied before filling, since the page is rebuilt from the order's current lines and
        // would otherwise repeat the earlier groups.
        f.DTL_GRUPPI->clear();
        f.SB_INFO->setPanelText(0, QStringLiteral(" Raggruppamento per Gruppi Merceologici in corso"));
        f.SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        const ui::BusyCursor attesa;
        Mostra_gruppi(*f.DTL_GRUPPI, Riepilogo_gruppi_ordine(f.Ordine()), f.SB_INFO);
        return true;
    };
    // The button is made only where the quote field has a parent to hold it. Pannello_preventivo
    // therefore looks it up by name and accepts not finding it.
    if (f.AE_OFFNUM && f.AE_OFFNUM->parentWidget()) {
        auto *offerta = new ui::LookupButton(f.AE_OFFNUM->parentWidget(), QStringLiteral("BTR_OFFERTA"));
        offerta->setToolTip(QStringLiteral("Ricerca i Preventivi Cliente"));
        ui::placeBeside(f.AE_OFFNUM, offerta);
        QObject::connect(offerta, &QAbstractButton::clicked, &f, [&f] { Scegli_preventivo_ordine(f); });
    }
}

void Scegli_preventivo_ordine(TFM_GESORC &f)
{
    if (f.Caricato)
        return;
    Ordine_cliente &o = f.Ordine();
    // The header as typed goes with the order into the quote's load.
    o.testata.numero = int(f.AE_NUMERO->value());
    o.testata.data = f.ME_DATA->date();
    o.testata.sigla = f.ED_SIGLA_ORD->text().trimmed().toUpper();
    // The selection has three outcomes: azzerato starts a new order, preso shows the quote taken,
    // and neither means nothing was chosen, so the fields go back to the linked quote.
    bool preso = false, azzerato = false;
    sulleRighe(f, [&] {
        preso = Scegli_offerta(
            o, [&f](const QString &testo) { f.SB_INFO->setPanelText(0, testo.isEmpty() ? f.Testo_documento : testo); },
            &azzerato);
    });
    if (azzerato) {
        // The quote's customer is gone: a new order, the quote released.
        f.Nuovo_ordine();
        return;
    }
    if (preso) {
        f.Mostra_preventivo();
        f.AE_PAGAMENTO->setFocus();
        return;
    }
    // The quote already linked, if any, back on screen.
    if (o.testata.offnum > 0) {
        // The typed number may differ from the linked one. With quote 120 linked and 125 typed,
        // giving up the choice puts 120 back; leaving 125 there would start the selection again at
        // the next exit from the field.
        f.AE_OFFNUM->setValue(o.testata.offnum);
        f.ME_OFFDAT->setDate(o.testata.offdat);
    } else {
        f.AE_OFFNUM->clear();
        f.ME_OFFDAT->clear();
    }
    f.AE_OFFNUM->setFocus();
}

void Uscita_numero_preventivo(TFM_GESORC &f)
{
    Ordine_cliente &o = f.Ordine();
    // An unchanged number does nothing, so passing through the field is harmless. With quote 120
    // linked, typing 125 opens the selection and typing 0 releases the quote.
    const int numero = int(f.AE_OFFNUM->value());
    if (f.Caricato || numero == o.testata.offnum)
        return;
    if (numero != 0) {
        Scegli_preventivo_ordine(f);
        return;
    }
    o.Lascia_preventivo();
    f.AE_OFFNUM->clear();
    f.ME_OFFDAT->clear();
}

void Pannello_preventivo(TFM_GESORC &f, bool attivo)
{
    f.AE_OFFNUM->setEnabled(attivo);
    if (auto *b = f.findChild<QWidget *>(QStringLiteral("BTR_OFFERTA")))
        b->setEnabled(attivo);
}

QString Descrizione_commessa_ordine(const TFM_GESORC &f)
{
    QString descrizione;
    const int codice = int(f.AE_COMMESSA->value());
    int trovato = 0;
    // Code 0 skips the lookup. A failed lookup clears the text, so nothing it may have written
    // reaches the print.
    if (codice > 0 && Cerca_commessa(codice, descrizione, trovato, false, nullptr) <= 0)
        descrizione.clear();
    return descrizione;
}

void Gruppi_ordine(TFM_GESORC &f)
{
    // An open cell editor holds the move back, so the summary is not made while a value is still
    // being typed.
    if (f.PC_DOCUMENTO->currentWidget() == f.TS_CORPO && !f.DBG_ORD->editorOpen())
        f.PC_DOCUMENTO->userChange(f.PC_DOCUMENTO->indexOf(f.TS_GRUPPI));
}

void Componenti_ordine(TFM_GESORC &f)
{
    // F5 calls this directly, without the button, so the conditions that disable or hide the
    // button are tested again here.
    if (!f.TB_TASTI->isEnabled() || f.DBG_ORD->editorOpen())
        return;
    // Only where the warehouse keeps the components.
    Tabella &mag = f.Ordine().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (mag.Eof() || Campo_maiuscolo(mag, "AREASTADO") != u"M")
        return;
    const QString stato = f.SB_INFO->panelText(0);
    f.SB_INFO->setPanelText(0, QStringLiteral(" Verifica Componenti in corso ..."));
    // Kept aside and put back at the end as it was, not simply set to true.
    const bool visualizza = f.Visualizza_riga;
    f.Visualizza_riga = false;
    // Noted before the grid is detached, which loses the current line. With no current cell the
    // column is -1, raised to 0.
    const uint32_t riga = f.DBG_ORD->currentRecNo();
    const int colonna = std::max(0, f.DBG_ORD->currentIndex().column());
    {
        const ui::BusyCursor attesa;
        sulleRighe(f, [&] { Aggiungi_componenti_ordine(f.Ordine()); });
    }
    // Back on the line the command started from.
    for (int i = 0; riga > 0 && i < f.DBG_ORD->rowCount(); ++i)
        if (f.DBG_ORD->model()->index(i, 0).data(ui::RecNoRole).toUInt() == riga) {
            // Lines are matched by record number, because added components may have shifted the
            // row positions. With no starting record the loop does not run and the grid stays
            // where the reattachment left it.
            f.DBG_ORD->goToRow(i, colonna);
            break;
        }
    f.Visualizza_riga = visualizza;
    f.SB_INFO->setPanelText(0, stato);
}

void Lista_prelievo_ordine(TFM_GESORC &f)
{
    if (f.DBG_ORD->editorOpen())
        return;
    Lista_prelievo l;
    l.per_codice = opzioneListaPrelievo() == 2;
    l.cliente = f.LB_D_RAGIONE->text();
    l.indirizzo = f.LB_D_INDIRIZZO->text();
    l.desti_cons = f.ED_DESTI_CONS->text();
    l.indir_cons = f.ED_INDIR_CONS->text();
    l.caplo_cons = f.ED_CAPLO_CONS->text();
    l.descrizione_commessa = Descrizione_commessa_ordine(f);
    f.SB_INFO->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    // The sort under the hourglass; the status comes back once it is done.
    std::optional<ui::BusyCursor> attesa(std::in_place);
    // The optional lets the hourglass go as soon as the sort is done, before the rest of the
    // print. The reset after the print covers a run that ends without calling this, and does
    // nothing if it was called.
    l.ordinata = [&] {
        attesa.reset();
        f.SB_INFO->setPanelText(0, f.Testo_documento);
    };
    sulleRighe(f, [&] { Stampa_lista_prelievo(f.Ordine(), l); });
    attesa.reset();
    f.SB_INFO->setPanelText(0, f.Testo_documento);
}

} // namespace vorn
