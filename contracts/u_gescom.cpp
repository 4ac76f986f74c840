/*
 * Runs the entry form for loan-for-use contracts, with the customer's documents in one grid and
 * the contract's interventions in the other. Contratto_comodato holds the stored data; loading by
 * key, by record or by browsing ends in Mostra_contratto, and TB_CONFClick gathers the controls
 * and rows back for the save. Stato keeps the customer last accepted by Dati_Cliente, against
 * which the save checks the typed account. Each grid reads a work table and is detached before
 * that table is emptied. Azzera_variabili brings the form back to a new contract after a save, a
 * deletion or a failed load.
 */
#include "contracts/u_gescom.h"

#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/contratti/comodato.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/documento_collegato.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/liste.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/memo_popup.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>

namespace vorn {

TFM_GESCOM *FM_GESCOM = nullptr;

namespace {

const QString Pannello_interventi = QStringLiteral(" Premere F9 per passare alla pagina Interventi");

QString importoCella(const QVariant &v)
{
    return Importo_testo(v.toDouble());
}

// Rounded to cents before formatting, since a sum of doubles can carry a tiny remainder; the trim
// removes the padding of the picture.
QString sommaPiede(double v)
{
    return Importo_testo(Arrotonda(2, v), QStringLiteral("@E 999.999.999.999,99")).trimmed();
}

// Zero gives an empty field, not "0". With decimali 0 the fraction is cut, so 12.0 becomes "12";
// otherwise the value is rounded to that many decimals.
QString numeroCampoComodato(double v, int decimali)
{
    return v == 0 ? QString() : (decimali ? Arrotonda_testo(decimali, v) : QString::number(int64_t(v)));
}

} // namespace

// What the form knows beyond its controls. mmcc, ssss, record_cliente and nome_cliente describe
// one customer and change together in Dati_Cliente; code that resets the customer must reset them
// as a group.
struct TFM_GESCOM::Stato
{
    Contratto_comodato contratto;
    Tabella fatcom{QStringLiteral("_FATCOM")};
    // The customer whose documents are listed.
    int mmcc = 0, ssss = 0;
    // 0 means that no customer is accepted, whatever the controls show.
    uint32_t record_cliente = 0;
    // Kept trimmed and in upper case, the form in which BTR_CLIENTEClick compares the typed name
    // with it.
    QString nome_cliente;
    // The number announced on the empty form. It is not reserved: the save may assign another one,
    // and then tells the user.
    int numero_annunciato = 0;
    // The first status panel's text for the present mode, shown again when either grid is entered.
    QString modo;
    bool in_documenti = false; // the documents grid holds the focus
    // Kept so that the destructor can cut the focus handler off before the state goes.
    QMetaObject::Connection fuoco;
};

TFM_GESCOM::TFM_GESCOM(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESCOM"), QStringLiteral(" Gestione Contratti di Comodato")),
      m(std::make_unique<Stato>())
{
    // No pages: everything stands on the first one.
    Usa_testi_form({.uscita = QStringLiteral(" Uscita"),
                    .pulizia = QStringLiteral(" F4 - Nuovo"),
                    .salva = QStringLiteral(" F10 - Salva"),
                    .elimina = QStringLiteral(" Elimina"),
                    .precedente = QStringLiteral(" F5"),
                    .successivo = QStringLiteral(" F6"),
                    .una_pagina = true});
    // Stato already exists here, as it must: the handlers set up in Costruisci reach it through m.
    Costruisci();
}

TFM_GESCOM::~TFM_GESCOM()
{
    // Closing the form moves the focus, and the handler would then work on grids and state that
    // are being taken down.
    QObject::disconnect(m->fuoco);
    // The close handlers use the state below: run them while it lives (a
    // form freed with its owner is never closed first).
    Chiudi_istanza(FM_GESCOM);
}

Contratto_comodato &TFM_GESCOM::Contratto()
{
    return m->contratto;
}

Tabella &TFM_GESCOM::Documenti()
{
    return m->fatcom;
}

QString TFM_GESCOM::Testo_modo() const
{
    return m->modo;
}

int TFM_GESCOM::Cliente_mmcc() const
{
    return m->mmcc;
}

int TFM_GESCOM::Cliente_ssss() const
{
    return m->ssss;
}

// Builds the two field groups, then the two grids with their editing rules and keys, and finally
// the focus handler. Just the interventions grid can be edited; the documents grid is a calculated
// view.
void TFM_GESCOM::Costruisci()
{
    QWidget *pagina = TS_DATI;
    auto *campi = new QHBoxLayout;
    Pagina_dati()->addLayout(campi);

    GB_ESTREMI = new QGroupBox(QStringLiteral(" Estremi del Contratto "), pagina);
    GB_ESTREMI->setObjectName(QStringLiteral("GB_ESTREMI"));
    auto *fe = new QFormLayout(GB_ESTREMI);
    AE_NUMERO = Riga_numero(fe, GB_ESTREMI, "AE_NUMERO", "Numero");
    AE_NUMERO->setMaxLength(6);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca Numero", [this] { BTR_NUMEROClick(); });
    BTR_NUMEROCLI = Pulsante_ricerca(BTR_NUMERO, "BTR_NUMEROCLI", "Ricerca i Documenti per Cliente",
                                     [this] { BTR_NUMEROCLIClick(); });
    ME_DATA = Riga_data(fe, GB_ESTREMI, "ME_DATA", "Data");
    AE_MMCC = Riga_numero(fe, GB_ESTREMI, "AE_MMCC", "Cliente");
    // Both halves of the account take four digits, the width each is padded to in the customer
    // key.
    AE_MMCC->setMaxLength(4);
    AE_SSSS = new ui::AlignEdit(GB_ESTREMI, QStringLiteral("AE_SSSS"));
    AE_SSSS->setMaxLength(4);
    ui::placeBeside(AE_MMCC, AE_SSSS);
    ED_CLIENTE = Riga_testo(fe, GB_ESTREMI, "ED_CLIENTE", "Ragione sociale", 30);
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente", [this] { BTR_CLIENTEClick(); });
    BTR_INFOCLI = Pulsante_ricerca(BTR_CLIENTE, "BTR_INFOCLI", "Visualizza le informazioni aggiuntive del cliente",
                                   [this] { BTR_INFOCLIClick(); });
    ED_DURATA = Riga_testo(fe, GB_ESTREMI, "ED_DURATA", "Durata", 50);
    campi->addWidget(GB_ESTREMI, 1);

    GB_DATI = new QGroupBox(QStringLiteral(" Dati del Contratto "), pagina);
    GB_DATI->setObjectName(QStringLiteral("GB_DATI"));
    auto *fd = new QFormLayout(GB_DATI);
    // The tuples carry the addresses of the member pointers, so the loop creates each field and
    // stores it in its member. Both amounts refuse a minus sign.
    for (auto [campo, nome, titolo] : {std::tuple{&AE_COSTOBEN, "AE_COSTOBEN", "Costo del bene"},
                                       std::tuple{&AE_COSTOINS, "AE_COSTOINS", "Costo installazione"}}) {
        *campo = Riga_numero(fd, GB_DATI, nome, titolo, 2);
        (*campo)->setMaxLength(15);
        (*campo)->setNegativo(false);
    }
    AE_GGORDINI = Riga_numero(fd, GB_DATI, "AE_GGORDINI", "GG intervallo ordiini");
    AE_GGORDINI->setMaxLength(3);
    AE_GGORDINI->setNegativo(false);
    for (auto [campo, nome, titolo] :
         {std::tuple{&BE_PENALI, "BE_PENALI", "Penali"}, std::tuple{&BE_NOTE, "BE_NOTE", "Note"}}) {
        *campo = new ui::MemoPopup(GB_DATI, QString::fromLatin1(nome));
        (*campo)->setPopupTitle(QString::fromUtf8(titolo));
        (*campo)->setFixedHeight((*campo)->fontMetrics().lineSpacing() * 3 + 10);
        fd->addRow(QString::fromUtf8(titolo), *campo);
    }
    ED_CONTRATTO = Riga_testo(fd, GB_DATI, "ED_CONTRATTO", "Contratto", 150);
    ED_CONTRATTO->setMinimumWidth(ui::widthForChars(ED_CONTRATTO, 40));
    {
        QFont link = ED_CONTRATTO->font();
        link.setUnderline(true);
        ED_CONTRATTO->setFont(link);
        ED_CONTRATTO->setStyleSheet(QStringLiteral("color: blue"));
        // Lets eventFilter see the mouse release that opens the linked document.
        ED_CONTRATTO->installEventFilter(this);
    }
    BTR_CONTRATTO = Pulsante_ricerca(ED_CONTRATTO, "BTR_CONTRATTO", "Ricerca il Documento relativo al Contratto",
                                     [this] { BTR_CONTRATTOClick(); });
    BTR_APRECONTRATTO =
        Pulsante_ricerca(BTR_CONTRATTO, "BTR_APRECONTRATTO", "Apre il documento", [this] { BTR_APRECONTRATTOClick(); });
    campi->addWidget(GB_DATI, 1);

    // The two grids side by side under the fields, each under its band.
    auto *griglie = new QHBoxLayout;
    Pagina_dati()->addLayout(griglie, 1);
    // Makes a column; type 'N' also gets two decimals and the amount format. A numeric column that
    // is not an amount has to undo both, as NUMERO does below.
    const auto colonna = [](const QString &griglia, const char *campo, const char *titolo, int larghezza, char tipo) {
        ui::GridColumn c = ui::fieldColumn(griglia, campo, titolo, larghezza, tipo);
        if (tipo == 'N') {
            c.decimals = 2;
            c.getText = importoCella;
        }
        return c;
    };
    auto *sinistra = new QVBoxLayout;
    LB_BANDA_FAT = new QLabel(pagina);
    LB_BANDA_FAT->setObjectName(QStringLiteral("LB_BANDA_FAT"));
    sinistra->addWidget(LB_BANDA_FAT);
    DBG_FAT = new ui::WorkGrid(pagina, QStringLiteral("DBG_FAT"));
    {
        const QString n = QStringLiteral("DBG_FAT");
        std::vector<ui::GridColumn> cc;
        cc.push_back(colonna(n, "NUMERO", "Numero", 60, 'N'));
        // A document number is whole: the amount format colonna has just set is taken off again.
        cc.back().decimals = 0;
        cc.back().getText = {};
        // The footer shows how many documents are listed. Summaries arrive as double, hence the
        // cast to a whole number.
        cc.back().footerSummary = ui::Summary::Count;
        cc.back().summaryText = [](double v) { return QString::number(int64_t(v)); };
        cc.push_back(colonna(n, "DATA", "Data", 80, 'D'));
        for (auto [campo, titolo] : {std::pair{"TIMP", "Imponibile"},
                                     {"TCOS", "Costo"},
                                     {"TMAR", "Margine"},
                                     {"TGEN", "Totale"},
                                     {"TIVA", "Iva"}}) {
            cc.push_back(colonna(n, campo, titolo, 95, 'N'));
            cc.back().footerSummary = ui::Summary::Sum;
            cc.back().summaryText = sommaPiede;
            // The cost of a document with an uncosted line keeps its colour
            // on the selected row too.
            if (qstrcmp(campo, "TCOS") == 0)
                cc.back().markColor = [](const ui::GridRow &r) {
                    return r.value(QStringLiteral("NOCOSTO")).toString().trimmed().isEmpty()
                               ? QColor()
                               : QColor(ui::kColorMarkedRow);
                };
        }
        // Not shown to the user: it carries the "*" that Dati_Cliente writes and the colour rule
        // of the cost reads.
        cc.push_back(colonna(n, "NOCOSTO", "", 10, 'C'));
        cc.back().visible = false;
        for (ui::GridColumn &c : cc)
            c.readOnly = true;
        DBG_FAT->setColumns(std::move(cc));
    }
    // The rows are computed from stored documents, so none can be marked, removed, added or edited
    // here.
    DBG_FAT->markField.clear();
    DBG_FAT->removable = false;
    DBG_FAT->appendRows = false;
    DBG_FAT->canEdit = [](uint32_t, const QString &) { return false; };
    DBG_FAT->setFooterVisible(true);
    sinistra->addWidget(DBG_FAT, 1);
    griglie->addLayout(sinistra, 3);

    auto *destra = new QVBoxLayout;
    LB_BANDA_INT = new QLabel(pagina);
    LB_BANDA_INT->setObjectName(QStringLiteral("LB_BANDA_INT"));
    destra->addWidget(LB_BANDA_INT);
    DBG_INT = new ui::WorkGrid(pagina, QStringLiteral("DBG_INT"));
    {
        const QString n = QStringLiteral("DBG_INT");
        std::vector<ui::GridColumn> cc;
        cc.push_back(colonna(n, "DATAINT", "Data", 85, 'D'));
        cc.back().alignment = Qt::AlignCenter;
        cc.push_back(colonna(n, "NOTE", "Note", 260, 'M'));
        cc.push_back(colonna(n, "COSTO", "Costo", 100, 'N'));
        DBG_INT->setColumns(std::move(cc));
    }
    // A row marked for deletion stays in the buffer with ELIMINATO at 1; the save receives the
    // mark together with the row.
    DBG_INT->markField = QStringLiteral("ELIMINATO");
    // The grid passes the buffer's record number. It is checked against 1 to RecCount before Go,
    // and a row marked as deleted can no longer be edited.
    DBG_INT->canEdit = [this](uint32_t r, const QString &) {
        Tabella &b = m->contratto.Buffer();
        if (r == 0 || r > b.RecCount())
            return false;
        b.Go(r);
        return b.GetInteger("ELIMINATO") != 1;
    };
    // Checks a cell before it is stored and may rewrite testo in place. Notes are trimmed; a cost
    // is rounded to cents and handed on with two decimals, so 12.5 becomes "12.50".
    DBG_INT->validate = [](uint32_t, const QString &campo, QString &testo) {
        // A date refused leaves the cell empty.
        if (campo == u"DATAINT") {
            if (Data_cella_griglia(testo))
                return true;
            testo.clear();
            return false;
        }
        if (campo == u"NOTE")
            testo = testo.trimmed();
        if (campo == u"COSTO")
            testo = QString::number(Arrotonda(2, Stringa_in_numero(testo)), 'f', 2);
        return true;
    };
    DBG_INT->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_INT, tasto); };
    // PUNTA at 0 tells TB_CONFClick that the row has no stored record yet.
    DBG_INT->newRow = [](Table &t) {
        t.Replace("PUNTA", R_INTEGER, 0.0);
        t.Replace("ELIMINATO", R_INTEGER, 0.0);
    };
    destra->addWidget(DBG_INT, 1);
    griglie->addLayout(destra, 2);

    // The keys of the documents grid, called directly by inputKeyDown. The result says whether the
    // key is used up; with any modifier held it is left alone.
    DBG_FAT->onKeyDown = [this](QKeyEvent *e) {
        if (e->modifiers() != Qt::NoModifier)
            return false;
        switch (e->key()) {
        case Qt::Key_F4:
            Azzera_variabili(true);
            return true;
        case Qt::Key_F8:
            Pagina_documenti(false);
            return true;
        default:
            return Tasto_ignorato_griglia(e->key());
        }
    };
    // Entered or left by any way (F8, the mouse, Tab), the documents grid
    // says so on its band, in the status bar and in its highlight.
    m->fuoco = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) {
        if (ora && ora->window() == window())
            Documenti_attivi(ora == DBG_FAT || DBG_FAT->isAncestorOf(ora));
    });
    Banda(LB_BANDA_FAT, false, QStringLiteral(" Documenti - F8 per accedere alla pagina"));
    Banda(LB_BANDA_INT, false, QStringLiteral(" Interventi - Premere il tasto F9 per accedere alla pagina"));
    // The two groups share the width: each in at most two columns.
    const int meta = ui::kTargetScreen.width() / 2 - 40;
    // Done last, once both form layouts hold all their rows.
    ui::arrangeRows(fe, 2, meta);
    ui::arrangeRows(fd, 2, meta);
}

void TFM_GESCOM::Banda(QLabel *banda, bool attiva, const QString &testo)
{
    banda->setText(testo);
    banda->setStyleSheet(attiva ? QStringLiteral("background: navy; color: white; font-weight: bold; padding: 2px")
                                : QStringLiteral("background: rgb(192,220,192); color: black; padding: 2px"));
}

// The field names are those that the DBG_FAT columns show and Dati_Cliente fills: a field renamed
// here must change in those places too.
bool TFM_GESCOM::Crea_tabelle_lavoro()
{
    return Apri_tabella_lavoro(m->fatcom, QStringLiteral("_FATCOM.DBF"),
                               {{"NUMERO", 'N', 6, 0},
                                {"DATA", 'D', 8, 0},
                                {"TGEN", 'N', 15, 2},
                                {"TIMP", 'N', 15, 2},
                                {"TIVA", 'N', 15, 2},
                                {"TCOS", 'N', 15, 2},
                                {"TMAR", 'N', 15, 2},
                                {"NOCOSTO", 'C', 1, 0}});
}

bool TFM_GESCOM::Apri_tabelle()
{
    if (!Apri_documento(DBG_INT, m->contratto))
        return false;
    // The handler keeps the address of a table inside Stato, so it has to run while Stato lives;
    // the destructor sees to that through Chiudi_istanza.
    Alla_chiusura(DBG_FAT, [t = &m->fatcom] { t->Close(); });
    return true;
}

ui::WorkGrid *TFM_GESCOM::Griglia() const
{
    return DBG_INT;
}

// Brings the form back to a new contract, whatever it was showing; the argument is ignored. It is
// also the way out when a load or a move finds no contract.
void TFM_GESCOM::Azzera_variabili(bool)
{
    Stato &s = *m;
    // The open editor and both grids let go of their tables before the contract and the documents
    // are emptied beneath them.
    DBG_INT->cancelEditor();
    DBG_INT->attachTable(nullptr);
    DBG_FAT->attachTable(nullptr);
    // Pagina_interventi switches these off, and F4 pressed there comes straight here without
    // leaving that page first.
    DBG_FAT->setEnabled(true);
    GB_ESTREMI->setEnabled(true);
    GB_DATI->setEnabled(true);
    s.contratto.Nuovo();
    // Zap needs an open table, and the form can be cleared while the work table is not open.
    if (s.fatcom.IsOpen())
        s.fatcom.Zap();
    Pulisci_campi(ME_DATA, true, true);
    BE_PENALI->clear();
    BE_NOTE->clear();
    // Undoes the lock that Mostra_contratto puts on the key fields and on their search buttons.
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_NUMERO), static_cast<QLineEdit *>(ME_DATA),
                         static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
        e->setReadOnly(false);
    for (QWidget *b : {BTR_NUMERO, BTR_NUMEROCLI, BTR_CLIENTE})
        b->setVisible(true);
    s.mmcc = s.ssss = 0;
    s.record_cliente = 0;
    s.nome_cliente.clear();
    // Just an announcement of the next free number; TB_CONFClick compares it with the number
    // really assigned.
    s.numero_annunciato = s.contratto.Numero_disponibile();
    s.modo = QStringLiteral(" Inserimento. N° Contratto disponibile : ") + QString::number(s.numero_annunciato);
    Stato_nuovo(DBG_INT, s.contratto.Buffer(), s.modo);
    SB_INFO->setPanelText(1, Pannello_interventi);
    Banda(LB_BANDA_FAT, false, QStringLiteral(" Documenti - F8 per accedere alla pagina"));
    Banda(LB_BANDA_INT, false, QStringLiteral(" Interventi - Premere il tasto F9 per accedere alla pagina"));
    ED_CLIENTE->setFocus();
}

// Loads by number and date as soon as both are there. When no such contract exists the form stays
// as typed, so the same values can serve for a new one. With a contract already on the form it
// does nothing.
void TFM_GESCOM::Carica_dati()
{
    const int numero = Stringa_in_intero(AE_NUMERO->text());
    const QDate data = ME_DATA->date();
    if (numero <= 0 || !data.isValid() || Caricato)
        return;
    if (m->contratto.Carica(numero, data))
        Mostra_contratto();
}

// Loads by record number, for a contract picked from a list. Unlike Carica_dati, a failure clears
// the form, since nothing typed has to be kept.
void TFM_GESCOM::legge_dati(uint32_t record)
{
    if (m->contratto.Carica_record(record))
        Mostra_contratto();
    else
        Azzera_variabili(true);
}

// The contract Contratto_comodato holds, shown.
void TFM_GESCOM::Mostra_contratto()
{
    Stato &s = *m;
    const Dati_comodato &d = s.contratto.Dati();
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    ui::BusyCursor attesa;
    // The interventions grid stays without a table until Riempi_interventi has filled the buffer.
    DBG_INT->attachTable(nullptr);
    // Set before the controls are filled, so that Carica_dati does nothing if a field's exit calls
    // it from here on.
    Caricato = true;
    AE_NUMERO->setText(numeroCampoComodato(d.numero, 0));
    ME_DATA->setDate(d.data);
    AE_MMCC->setText(numeroCampoComodato(d.mmcc, 0));
    AE_SSSS->setText(numeroCampoComodato(d.ssss, 0));
    AE_GGORDINI->setText(numeroCampoComodato(d.giorni_ordini, 0));
    AE_COSTOBEN->setText(numeroCampoComodato(d.costo_bene, 2));
    AE_COSTOINS->setText(numeroCampoComodato(d.costo_installazione, 2));
    ED_DURATA->setText(d.durata);
    ED_CONTRATTO->setText(d.contratto);
    BE_NOTE->setPlainText(d.note);
    BE_PENALI->setPlainText(d.penali);

    // With a warning the customer is dropped from the state while the account stays visible.
    // record_cliente at 0 then makes the save refuse until a customer is accepted.
    if (!s.contratto.Avviso().isEmpty()) {
        Mostra_messaggio(s.contratto.Avviso());
        DBG_FAT->attachTable(nullptr);
        s.fatcom.Zap();
        s.mmcc = s.ssss = 0;
        s.record_cliente = 0;
        s.nome_cliente.clear();
        ED_CLIENTE->clear();
    } else {
        Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
        c.SetOrder(1);
        // The customer key is both halves of the account, each padded to four characters, eight in
        // all. The focus is not moved here because the end of the method does it.
        if (c.Seek(Numero_con_spazi(d.mmcc, 4) + Numero_con_spazi(d.ssss, 4)))
            Dati_Cliente(c.RecNo(), false);
    }
    // Number, date and customer identify a loaded contract and cannot be changed; Uscita_campo
    // relies on the read-only state to skip the customer searches.
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_NUMERO), static_cast<QLineEdit *>(ME_DATA),
                         static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
        e->setReadOnly(true);
    for (QWidget *b : {BTR_NUMERO, BTR_NUMEROCLI, BTR_CLIENTE})
        b->setVisible(false);
    Riempi_interventi();
    // A contract locked by another user can be read and browsed, but the save and delete buttons
    // are hidden. Their handlers test the visibility, so the keys are refused as well.
    const bool libero = !s.contratto.Sola_lettura();
    TB_PREV->setVisible(true);
    TB_NEXT->setVisible(true);
    TB_ELIMINA->setVisible(libero);
    TB_CONF->setVisible(libero);
    TB_CONF->setEnabled(true);
    s.modo = libero ? QStringLiteral(" Modifica Contratto n° ") + QString::number(d.numero) + QStringLiteral(" del ") +
                          Data_testo(d.data)
                    : QStringLiteral(" Contratto bloccato da altro utente");
    SB_INFO->setPanelText(0, s.modo);
    SB_INFO->setPanelText(1, Pannello_interventi);
    Salta_uscita = true;
    ED_CLIENTE->setFocus();
}

// _COMDET from the loaded interventions, each row naming its record.
void TFM_GESCOM::Riempi_interventi()
{
    Tabella &b = m->contratto.Buffer();
    const Dati_comodato &d = m->contratto.Dati();
    b.Zap();
    for (const Intervento_comodato &i : m->contratto.Interventi()) {
        b.AppendBlank();
        b.ReplaceDouble("NUMERO", d.numero);
        b.ReplaceDate("DATA", d.data);
        b.ReplaceDate("DATAINT", i.data);
        b.ReplaceMemo("NOTE", i.note);
        b.ReplaceDouble("COSTO", i.costo);
        // Ties the row to its stored intervention, so that the save can tell it from a row typed
        // in now, where PUNTA is 0.
        b.ReplaceDouble("PUNTA", i.record);
        b.ReplaceDouble("ELIMINATO", 0);
        b.Commit();
    }
    // Attached once all rows are in, so the grid counts the complete buffer.
    DBG_INT->attachTable(&b);
    if (DBG_INT->rowCount() > 0)
        DBG_INT->goToRow(0);
}

// Makes the record the accepted customer: fills the controls and the state, then rebuilds the list
// of documents. A record of 0 or past the end of the table is ignored. fuoco says whether the
// focus goes to the name afterwards.
void TFM_GESCOM::Dati_Cliente(uint32_t record, bool fuoco)
{
    Stato &s = *m;
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    if (record == 0 || record > c.RecCount())
        return;
    c.Go(record);
    const int mmcc = c.GetLong("MMCC"), ssss = c.GetLong("SSSS");
    // The same customer again does not repeat the document search, which can be long. A caller
    // that wants it repeated sets record_cliente to 0 first, as BTR_CLIENTEClick does.
    if (mmcc == s.mmcc && ssss == s.ssss && s.record_cliente != 0) {
        if (fuoco)
            ED_CLIENTE->setFocus();
        return;
    }
    const QString prima = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documenti cliente ..."));
    s.mmcc = mmcc;
    s.ssss = ssss;
    s.record_cliente = record;
    AE_MMCC->setText(QString::number(mmcc));
    AE_SSSS->setText(QString::number(ssss));
    ED_CLIENTE->setText(c.GetTrimString("RAG_SOC"));
    s.nome_cliente = ED_CLIENTE->text().trimmed().toUpper();
    DBG_FAT->attachTable(nullptr);
    s.fatcom.Zap();
    std::vector<Documento_margine> documenti;
    {
        // Shows progress and lets the user give up: step() is handed to the search as its
        // callback. The block ends the operation before the rows are written.
        ui::LongOperation lavoro(QStringLiteral(" Verifica Documenti "), SB_INFO);
        lavoro.setQuestion(QStringLiteral("Si vuole abbandonare ?"), true);
        documenti = s.contratto.Documenti_cliente(mmcc, ssss, [&lavoro] { return lavoro.step(); });
    }
    for (const Documento_margine &d : documenti) {
        s.fatcom.AppendBlank();
        s.fatcom.ReplaceDouble("NUMERO", d.numero);
        s.fatcom.ReplaceDate("DATA", d.data);
        s.fatcom.ReplaceDouble("TGEN", d.totale);
        s.fatcom.ReplaceDouble("TIMP", d.imponibile);
        s.fatcom.ReplaceDouble("TIVA", d.iva);
        // Cost and margin are calculated values and are rounded to the two decimals of their
        // fields; the other amounts are written as they come.
        s.fatcom.ReplaceDouble("TCOS", Arrotonda(2, d.costo));
        s.fatcom.ReplaceDouble("TMAR", Arrotonda(2, d.margine));
        // A "*" marks a document with at least one line without a cost, which colours its cost
        // cell.
        s.fatcom.ReplaceString("NOCOSTO", d.senza_costo ? QStringLiteral("*") : QString());
        s.fatcom.Commit();
    }
    // With no documents the grid stays detached and shows nothing.
    if (s.fatcom.RecCount() > 0) {
        DBG_FAT->attachTable(&s.fatcom);
        DBG_FAT->goToRow(0);
    }
    // Puts CLIENTI back on the customer, wherever the document search has left it.
    c.Go(record);
    SB_INFO->setPanelText(0, prima);
    if (fuoco)
        ED_CLIENTE->setFocus();
}

// Reacts to the field just left: a number or a date may load a contract, an account or a name may
// select a customer. Leaving the first half of the account does nothing, as the pair is judged on
// leaving the second.
void TFM_GESCOM::Uscita_campo(QWidget *w)
{
    Stato &s = *m;
    // A date typed in part or impossible is emptied and the cursor goes back to it; an empty date
    // is allowed here and refused by the save.
    if (w == ME_DATA && !ME_DATA->isEmptyDate() && !ME_DATA->date().isValid()) {
        ME_DATA->setDateText(ui::DateEdit::kEmpty);
        ME_DATA->setFocus();
        return;
    }
    if (w == AE_NUMERO || w == ME_DATA) {
        auto *e = static_cast<QLineEdit *>(w);
        // isModified is true just after typing, not after a setText. Clearing it keeps a second
        // pass through the field from searching again.
        if (e->isModified()) {
            e->setModified(false);
            Carica_dati();
        }
        return;
    }
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    if (w == AE_SSSS && !AE_SSSS->isReadOnly()) {
        const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
        // Nothing to do for the accepted account or for 0/0. With a single half at 0, such as
        // 12/0, the search goes on.
        if ((mmcc == s.mmcc && ssss == s.ssss) || (mmcc == 0 && ssss == 0))
            return;
        // An account that is not found opens the customer list instead of a refusal.
        if (const uint32_t r = Cliente_per_conto(c, mmcc, ssss, false))
            Dati_Cliente(r, true);
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == ED_CLIENTE && !ED_CLIENTE->isReadOnly()) {
        Uscita_nome_cliente(
            c, ED_CLIENTE, s.nome_cliente, s.record_cliente != 0, [this](uint32_t r) { Dati_Cliente(r, true); },
            [this] { BTR_CLIENTEClick(); });
    }
}

void TFM_GESCOM::BTR_CLIENTEClick()
{
    Stato &s = *m;
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    // Started by name when the name typed is not the current customer's,
    // by account when it is; both empty: by name for the current account.
    const QString testo = ED_CLIENTE->text().trimmed().toUpper();
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    // On a new form with account 12/5 typed and no name, testo equals the empty nome_cliente and
    // the account differs from 0/0, so the search goes by account. With nothing typed at all it
    // goes by name.
    const bool per_nome = testo != s.nome_cliente || (testo.isEmpty() && mmcc == s.mmcc && ssss == s.ssss);
    c.Refresh();
    c.SetOrder(per_nome ? 2 : 1);
    // With soft seek a missing key lands on the next one, so the list opens near what was typed.
    // It is switched off at once because the other searches on this table need an exact answer.
    c.SetSoftSeek(true);
    c.Seek(per_nome ? testo : Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    c.SetSoftSeek(false);
    // The key sorts after the last customer: the list opens from the top.
    if (c.Eof())
        c.GoTop();
    // Left without a choice, the list gives the focus back to the field the search was based on.
    if (!Apri_lista(c, Lista_clienti_codici_fiscali(200))) {
        (per_nome ? static_cast<QWidget *>(ED_CLIENTE) : AE_SSSS)->setFocus();
        return;
    }
    // A choice always rebuilds the documents.
    s.mmcc = s.ssss = 0;
    s.record_cliente = 0;
    Dati_Cliente(c.RecNo(), true);
}

void TFM_GESCOM::BTR_INFOCLIClick()
{
    if (m->record_cliente != 0)
        Informazioni_cliente_fornitore(m->contratto.Tabella_di(QStringLiteral("CLIENTI")), int(m->record_cliente), true,
                                       false);
    ED_CLIENTE->setFocus();
}

// Lists all contracts and loads the chosen one by its record number.
void TFM_GESCOM::BTR_NUMEROClick()
{
    Stato &s = *m;
    Tabella &t = s.contratto.Tabella_di(QStringLiteral("COMODATO"));
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    t.Refresh();
    t.SetOrder(1);
    t.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Contratti");
    p.colonne = {{QStringLiteral("NUMERO"), QStringLiteral("Numero"), 60, 1, QStringLiteral("STR(°,6)")},
                 {QStringLiteral("DATA"), QStringLiteral("Data"), 80, 2, QStringLiteral("DTOS(CTOD(\"°\"))")},
                 {QStringLiteral("MMCC"), QStringLiteral("MMCC"), 40, 0, QString()},
                 {QStringLiteral("SSSS"), QStringLiteral("SSSS"), 40, 0, QString()},
                 {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 200, 0, QString(), [&c](Tabella &k) {
                      // The customer's name is not in the contract and is looked up for each row.
                      // The order is set each time because the key fits order 1 alone; a missing
                      // customer gives an empty cell.
                      c.SetOrder(1);
                      return c.Seek(Numero_con_spazi(k.GetLong("MMCC"), 4) + Numero_con_spazi(k.GetLong("SSSS"), 4))
                                 ? c.GetTrimString("RAG_SOC")
                                 : QString();
                  }}};
    const bool scelto = Apri_lista(t, p);
    // Order 1 is put back with or without a choice, whichever order the list was left in.
    t.SetOrder(1);
    if (!scelto) {
        ED_CLIENTE->setFocus();
        return;
    }
    // A record without a positive number is no contract, and the form is cleared.
    if (t.GetLong("NUMERO") <= 0)
        Azzera_variabili(true);
    else
        legge_dati(t.RecNo());
}

// Two lists in turn: first the customer, then that customer's contracts. Without contracts, or
// with the second list left without a choice, the loop returns to the customers; leaving the first
// list ends it.
void TFM_GESCOM::BTR_NUMEROCLIClick()
{
    Stato &s = *m;
    Tabella &t = s.contratto.Tabella_di(QStringLiteral("COMODATO"));
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    for (;;) {
        c.Refresh();
        c.SetOrder(2);
        c.GoTop();
        if (!Apri_lista(c, Lista_clienti_codici_fiscali(120)))
            break;
        const int mmcc = c.GetLong("MMCC"), ssss = c.GetLong("SSSS");
        if (mmcc <= 0 || ssss <= 0)
            break;
        const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        t.Refresh();
        t.SetOrder(3);
        if (!t.Seek(chiave)) {
            t.SetOrder(1);
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Contratti inesistenti per il Cliente selezionato."));
            continue;
        }
        // The same key at both ends limits the list to this customer's contracts.
        t.SetScope(chiave, chiave);
        t.GoTop();
        Parametri_lista p;
        p.titolo = QStringLiteral("Contratti");
        p.colonne = {{QStringLiteral("NUMERO"), QStringLiteral("Numero"), 60, 0, QString()},
                     {QStringLiteral("DATA"), QStringLiteral("Data"), 80, 0, QString()}};
        const bool scelto = Apri_lista(t, p);
        // The record number is taken while the scope still holds, because removing the scope and
        // changing the order may move the table.
        const uint32_t record = scelto && !t.Eof() ? t.RecNo() : 0;
        t.ClearScope();
        t.SetOrder(1);
        if (record != 0) {
            t.Go(record);
            if (t.GetLong("NUMERO") > 0) {
                legge_dati(record);
                return;
            }
        }
    }
    // Reached when the search is given up: the contracts go back to order 1 and CLIENTI to the
    // customer the form still shows.
    t.SetOrder(1);
    if (s.record_cliente != 0)
        c.Go(s.record_cliente);
    ED_CLIENTE->setFocus();
}

void TFM_GESCOM::BTR_CONTRATTOClick()
{
    const QString scelto = ui::fileDialogs().openFile(QString(), ED_CONTRATTO->text().trimmed(), QString());
    // A cancelled dialog returns an empty name, and the field then keeps its text.
    if (!scelto.isEmpty())
        ED_CONTRATTO->setText(scelto);
    ED_CONTRATTO->setFocus();
}

// Whether the field names a document the desktop may open; the refusal is
// shown. The link opens the same checked way (a typed text never goes
// straight to the shell), and an open that fails is told.
bool TFM_GESCOM::Controlla_documento(QString &percorso, bool avvisa_vuoto)
{
    percorso = ED_CONTRATTO->text().trimmed();
    return Documento_apribile(percorso, avvisa_vuoto);
}

void TFM_GESCOM::BTR_APRECONTRATTOClick()
{
    QString percorso;
    const bool apribile = Controlla_documento(percorso, true);
    // The focus is settled before the document opens, as another program may come to the front
    // then.
    ED_CONTRATTO->setFocus();
    if (apribile && !ui::desktop().openFile(percorso))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire il documento."));
}

void TFM_GESCOM::Apri_collegamento()
{
    QString percorso;
    // A click on an empty field stays silent, whereas the button asks for the warning.
    if (Controlla_documento(percorso, false) && !ui::desktop().openFile(percorso))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire il documento."));
}

// A release that ends a text selection does not open the document, so the path can be marked and
// copied. The event goes on to the base class in either case and the field keeps its normal mouse
// behaviour.
bool TFM_GESCOM::eventFilter(QObject *o, QEvent *e)
{
    // The link field opens its document on a single click.
    if (o == ED_CONTRATTO && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !ED_CONTRATTO->hasSelectedText())
        Apri_collegamento();
    return DocumentForm::eventFilter(o, e);
}

// Puts the user on the control a refused save names. The interventions grid needs its whole page
// opened, not just the focus; a name that no control bears falls back to the customer.
void TFM_GESCOM::Fuoco_esito(const QString &campo)
{
    if (campo == u"DBG_INT") {
        Pagina_interventi(true);
        return;
    }
    if (QWidget *w = findChild<QWidget *>(campo))
        w->setFocus();
    else
        ED_CLIENTE->setFocus();
}

// Saves in a fixed order: reopen the settings, check date and customer, gather fields and rows,
// then write. A refusal goes back through ripristina with all that was typed still there; success
// clears the form.
void TFM_GESCOM::TB_CONFClick()
{
    Stato &s = *m;
    // Disabled means a save is already running; hidden means a locked contract or the open
    // interventions page. The test matters because this can be reached without a click on the
    // button.
    if (!TB_CONF->isEnabled() || !TB_CONF->isVisible())
        return;
    TB_CONF->setEnabled(false);
    const QString prima = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Contratto in corso ..."));
    DBG_INT->cancelEditor();
    // The buffer is walked record by record below, so the grid lets go of it first.
    DBG_INT->attachTable(nullptr);
    // The way back shared by the refusals: grid, status text and button are restored before the
    // focus moves to the field.
    const auto ripristina = [&](const QString &campo) {
        DBG_INT->attachTable(&s.contratto.Buffer());
        if (DBG_INT->rowCount() > 0)
            DBG_INT->goToRow(0);
        SB_INFO->setPanelText(0, prima);
        TB_CONF->setEnabled(true);
        Fuoco_esito(campo);
    };
    // The warehouse settings (the numbers' counter) opened afresh; without
    // them the form ends and nothing is written.
    Tabella &tab_mag = s.contratto.Tabella_di(QStringLiteral("TAB_MAG"));
    bool magazzino = false;
    try {
        // Locks are released and the table is closed so that it can be opened again. An exception,
        // a failed opening and an empty settings table have the same outcome: a message and the
        // end of the form.
        tab_mag.Unlock(0);
        tab_mag.Close();
        Tabella catalogo(QStringLiteral("TABM2"));
        magazzino = Apri_archivi(false, {&tab_mag}, {}, catalogo, true);
        catalogo.Close();
        if (magazzino) {
            tab_mag.GoTop();
            magazzino = !tab_mag.Eof();
        }
    } catch (const TableError &) {
        magazzino = false;
    }
    if (!magazzino) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
        SB_INFO->setPanelText(0, prima);
        close();
        return;
    }
    // The date and the customer as the form shows them.
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data del contratto"));
        return ripristina(QStringLiteral("ME_DATA"));
    }
    // The text must already be in the complete form: if Completa_data would change it, the date is
    // refused instead of silently corrected.
    if (Completa_data(ME_DATA->text()) != ME_DATA->text()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data del contratto è errata."));
        return ripristina(QStringLiteral("ME_DATA"));
    }
    Dati_comodato d;
    d.numero = Stringa_in_intero(AE_NUMERO->text());
    d.data = ME_DATA->date();
    d.mmcc = Stringa_in_intero(AE_MMCC->text());
    d.ssss = Stringa_in_intero(AE_SSSS->text());
    if (d.mmcc == 0 || d.ssss == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il cliente"));
        return ripristina(QStringLiteral("AE_MMCC"));
    }
    // The typed account must be the one Dati_Cliente accepted. This stops an account changed
    // without a new search, and a contract whose customer was dropped because of a warning.
    if (d.mmcc != s.mmcc || d.ssss != s.ssss || s.record_cliente == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente errato"));
        return ripristina(QStringLiteral("AE_MMCC"));
    }
    d.costo_bene = Arrotonda(2, Stringa_in_numero(AE_COSTOBEN->text()));
    d.costo_installazione = Arrotonda(2, Stringa_in_numero(AE_COSTOINS->text()));
    d.durata = ED_DURATA->text().trimmed();
    d.giorni_ordini = Stringa_in_intero(AE_GGORDINI->text());
    d.penali = BE_PENALI->toPlainText();
    d.note = BE_NOTE->toPlainText();
    d.contratto = ED_CONTRATTO->text().trimmed();
    // Every row of the work copy; one removed from it is dropped by the save.
    std::vector<Intervento_comodato> interventi;
    Tabella &b = s.contratto.Buffer();
    // Record numbers start at 1, and the grid's order plays no part.
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.IsDeleted())
            continue;
        // A new row nothing was typed in (Enter past the last one adds it)
        // is no intervention, as a grid drops an appended row left
        // untouched; a row with a note or a cost and no date is refused.
        if (b.GetLong("PUNTA") == 0 && !b.GetDate("DATAINT").isValid() && b.GetMemo("NOTE").trimmed().isEmpty() &&
            b.GetDouble("COSTO") == 0)
            continue;
        // PUNTA at 0 is an intervention to add, another value names the stored one. Rows marked
        // with ELIMINATO are passed on too, so that the save knows of them.
        interventi.push_back({b.GetDate("DATAINT"), b.GetMemo("NOTE"), b.GetDouble("COSTO"),
                              uint32_t(b.GetLong("PUNTA")), b.GetInteger("ELIMINATO") == 1});
    }
    const bool nuovo = !Caricato;
    // Used for the progress text: a loaded contract is named by its stored date.
    const QDate data = Caricato ? s.contratto.Dati().data : d.data;
    Esito_comodato esito;
    bool salvato = false;
    {
        ui::BusyCursor attesa;
        // The callback receives the number from the save itself, since for a new contract the
        // announced one may have been taken meanwhile.
        salvato = s.contratto.Salva(d, interventi, esito, [this, data](int numero) {
            SB_INFO->setPanelText(0, QStringLiteral(" Aggiornamento Contratto n° ") + QString::number(numero) +
                                         QStringLiteral(" del ") + Data_testo(data) + QStringLiteral(" in corso..."));
        });
    }
    // esito.campo names the control to correct.
    if (!salvato)
        return ripristina(esito.campo);
    // The number is told once written: it is final only under the locks.
    if (nuovo && esito.numero != s.numero_annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Contratto n° ") + QString::number(esito.numero));
    Azzera_variabili(true);
}

// Deletes the loaded contract after a confirmation. The button is hidden for a contract locked by
// another user, so the visibility test refuses that case too.
void TFM_GESCOM::TB_ELIMINAClick()
{
    Stato &s = *m;
    if (!Caricato || !TB_ELIMINA->isVisible())
        return;
    if (Chiedi_conferma(QStringLiteral("Eliminazione Contratto. Confermi ?"), QStringLiteral(" Elimina "), 292) != Si)
        return;
    const QString prima0 = SB_INFO->panelText(0), prima1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Contratto in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    DBG_INT->cancelEditor();
    // The grid lets go of the buffer before the deletion.
    DBG_INT->attachTable(nullptr);
    Esito_comodato esito;
    bool eliminato = false;
    {
        ui::BusyCursor attesa;
        eliminato = s.contratto.Elimina(esito);
    }
    if (eliminato) {
        Azzera_variabili(true);
        return;
    }
    // The deletion was refused: the contract is still on the form, so its rows and both status
    // panels are shown again.
    DBG_INT->attachTable(&s.contratto.Buffer());
    SB_INFO->setPanelText(0, prima0);
    SB_INFO->setPanelText(1, prima1);
    ED_CLIENTE->setFocus();
}

// Browsing needs a loaded contract to start from. When the move yields none, the form is cleared.
void TFM_GESCOM::Scorri(int verso)
{
    if (!Caricato)
        return;
    if (m->contratto.Scorri(verso))
        Mostra_contratto();
    else
        Azzera_variabili(true);
}

void TFM_GESCOM::Pagina_documenti(bool entra)
{
    if (entra)
        DBG_FAT->setFocus();
    else
        ED_CLIENTE->setFocus();
    // The focus change normally makes this call already, and the repeat then returns at once; it
    // covers the case where the focus has not really moved.
    Documenti_attivi(entra);
}

// Switches the band, the status text and the row highlight when the documents grid is entered or
// left. A call for the state already in force does nothing, so the several callers do not disturb
// each other.
void TFM_GESCOM::Documenti_attivi(bool entra)
{
    if (entra == m->in_documenti)
        return;
    // Set before the rest, so that a focus change caused further down finds the new state and
    // returns.
    m->in_documenti = entra;
    // Both ways the grid stands on its first column.
    if (DBG_FAT->rowCount() > 0)
        DBG_FAT->goToRow(std::max(0, DBG_FAT->currentIndex().row()), 0);
    if (entra) {
        Banda(LB_BANDA_FAT, true, QStringLiteral(" Documenti - Premere il tasto F8 per uscire"));
        SB_INFO->setPanelText(0, m->modo);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F8 per ritornare alla pagina iniziale"));
        DBG_FAT->currentRowColor = QColor(ui::kColorMoneyGreen);
    } else {
        Banda(LB_BANDA_FAT, false, QStringLiteral(" Documenti - F8 per accedere alla pagina"));
        DBG_FAT->currentRowColor = QColor();
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina Inteventi"));
    }
    // The highlight is a plain member, and changing it does not repaint the grid.
    DBG_FAT->viewport()->update();
}

// Opens or closes the interventions page. While it is open the other parts are disabled and the
// four buttons hidden, so the contract cannot be saved, deleted or browsed from under the rows
// being edited.
void TFM_GESCOM::Pagina_interventi(bool entra)
{
    const bool caricato = Caricato, libero = !m->contratto.Sola_lettura();
    DBG_FAT->setEnabled(!entra);
    GB_ESTREMI->setEnabled(!entra);
    GB_DATI->setEnabled(!entra);
    if (entra) {
        for (QWidget *b : {TB_ELIMINA, TB_CONF, TB_PREV, TB_NEXT})
            b->setVisible(false);
        Banda(LB_BANDA_INT, true, QStringLiteral(" Interventi - Premere il tasto F9 per uscire"));
        SB_INFO->setPanelText(0, m->modo);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
        // The table is attached here if nothing has attached it before.
        if (!DBG_INT->table())
            DBG_INT->attachTable(&m->contratto.Buffer());
        DBG_INT->currentRowColor = QColor(ui::kColorMoneyGreen);
        DBG_INT->setFocus();
        if (DBG_INT->rowCount() > 0)
            DBG_INT->goToRow(0, 0);
        return;
    }
    // Deleting and browsing need a loaded contract, saving just one that is not locked: on a new
    // contract the save button alone comes back.
    TB_ELIMINA->setVisible(caricato && libero);
    TB_CONF->setVisible(libero);
    TB_PREV->setVisible(caricato);
    TB_NEXT->setVisible(caricato);
    DBG_INT->currentRowColor = QColor();
    Banda(LB_BANDA_INT, false, QStringLiteral(" Interventi - Premere il tasto F9 per accedere alla pagina"));
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina Inteventi"));
    ED_CLIENTE->setFocus();
}

// The keys of the interventions grid; true means the key goes no further. F9 leaves the page just
// when no cell is being edited, yet is used up either way. F10 and Insert are swallowed, so the
// save starts from the main page.
bool TFM_GESCOM::Tasto_righe(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F9:
        if (!DBG_INT->editorOpen())
            Pagina_interventi(false);
        return true;
    case Qt::Key_F4:
        DBG_INT->cancelEditor();
        Azzera_variabili(true);
        return true;
    case Qt::Key_F10:
    case Qt::Key_Insert:
        return true;
    default:
        return false;
    }
}

// Decides who gets a key, from the most specific place to the base form. F8 and F9 open the grids
// from the fields and are used up even while the tool bar is disabled.
bool TFM_GESCOM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The documents grid's keys come before the tool bar's (F8, F10).
    if (w == DBG_FAT || DBG_FAT->isAncestorOf(w))
        return DBG_FAT->onKeyDown(e);
    // Keys from the interventions grid are left out here, because F9 means leaving the page there
    // and not entering it.
    if (w != DBG_INT && !DBG_INT->isAncestorOf(w) && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F8) {
            if (TB_TASTI->isEnabled())
                Pagina_documenti(true);
            return true;
        }
        if (e->key() == Qt::Key_F9) {
            if (TB_TASTI->isEnabled())
                Pagina_interventi(true);
            return true;
        }
    }
    // Ctrl+Enter in the link field opens its document.
    if (w == ED_CONTRATTO && e->modifiers() == Qt::ControlModifier &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Apri_collegamento();
        return true;
    }
    return DocumentForm::inputKeyDown(w, e);
}

} // namespace vorn
