/*
 * Builds and runs the form for invoices and credit notes. The constructor lays out header pages,
 * line grid and figures, and ties the grid's hooks to m_doc, which holds the header record, the
 * line buffer and the running totals. Header fields are checked by Uscita_campo when left; a line
 * cell passes Controlla_cella before it is written and Dopo_scrittura afterwards. Applying a
 * causal to a new invoice starts the form over, so it comes before the customer, and both come
 * before the lines. Calls into m_doc may move the buffer's current record, hence the repeated
 * Go(r).
 */
#include "documents/vendite/u_gesfat.h"

#include "documents/comune/doppio_clic.h"
#include "documents/comune/tasti_righe.h"
#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/gesfat_comandi.h"
#include "documents/vendite/gesfat_fonti.h"
#include "documents/vendite/u_gesfat_pagine.h"

#include "documents/comune/colonne_valori.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "einvoice/sigle_fatture.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/righe_digitate.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/magazzino/controlli_riga_movimento.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/avviso_split_payment.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

namespace vorn {

namespace {

} // namespace

TFM_GESFAT *FM_GESFAT = nullptr;

namespace {

// An amount with two decimals in Italian notation, 1234.5 giving "1.234,50". The picture has a
// fixed width, so the padding is trimmed off. It starts with the same @ZE as the one in quantita,
// so a zero leaves the label empty.
QString importoFattura(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2}).trimmed();
}

// A quantity or weight without trailing zeros, "" for 0.
QString quantita(double v, int decimali)
{
    // The decimal part is built to measure: with decimali 3 the picture ends in ",999", with 4 in
    // ",9999". Since strip drops the trailing zeros, 12.5 is shown as "12,5" in both cases.
    const QString picture = QStringLiteral("@ZE 999.999.999.999,") + QString(decimali, u'9');
    return Formatta_picture(v, {.picture = picture, .decimali = decimali, .strip = true}).trimmed();
}

} // namespace

// The order of the statements matters. Qt gives the tab order by creation, so moving a row later
// also needs setTabOrder; the helper objects receive *this and use its controls, so they come
// after the controls they work on; the grid's hooks capture this and read m_doc when called, so
// they follow the causal in force at that moment and not the one at construction.
TFM_GESFAT::TFM_GESFAT(QWidget *owner)
    : SalesDocumentForm(owner, QStringLiteral("FM_GESFAT"), QStringLiteral(" Gestione Fatture e Note di Credito"),
                        QStringLiteral("Documento"))
{
    resize(960, 720);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    // The order is given by object names because two of the buttons listed, TB_EMAIL and
    // TB_RISTAMPA, are created a few lines further down. A button renamed there has to be renamed
    // here too.
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE"), QStringLiteral("TB_ELIMINA"),
                     QStringLiteral("TB_PRELIEVO"), QStringLiteral("TB_ABILITA"), QStringLiteral("TB_RISTAMPA")});
    // F3 still deletes; the invoice's button does not name the key.
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_EMAIL = Aggiungi_pulsante(QStringLiteral(" F11 - Salva+Email"), QStringLiteral("TB_EMAIL"));
    TB_EMAIL->setToolTip(QStringLiteral("F11 - Conferma il Documento e attiva l'invio della Email"));
    TB_RISTAMPA = Aggiungi_pulsante(QStringLiteral(" Ristampa documento"), QStringLiteral("TB_RISTAMPA"));
    TB_RISTAMPA->setToolTip(QStringLiteral(
        "Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni effettuate"));

    // Document panel.
    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "N° Documento");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "Data");
    AE_CODCAUSA = Riga_numero(modulo, TS_DATI, "AE_CODCAUSA", "Causale");
    PN_D_CAUSALE = Riga_etichetta(modulo, TS_DATI, "PN_D_CAUSALE");
    PN_D_SEZIONALE = Riga_etichetta(modulo, TS_DATI, "PN_D_SEZIONALE", "Sezionale");
    PN_D_FILE_PA = Riga_etichetta(modulo, TS_DATI, "PN_D_FILE_PA", "File XML");
    PN_D_FILE_PA->setToolTip(QStringLiteral("Codice Identificativo assegnato in automatico\r\nnella generazione del "
                                            "documento elettronico XML\r\n\r\nCliccando si ha la possibilità di "
                                            "generare un nuovo\r\nCodice Identificativo"));
    PN_D_FILE_PA->installEventFilter(new Doppio_clic(PN_D_FILE_PA, [this] { PN_D_FILE_PADblClick(); }));
    PN_D_UTENTE = Riga_etichetta(modulo, TS_DATI, "PN_D_UTENTE");
    ED_SIGLA = Riga_testo(modulo, TS_DATI, "ED_SIGLA", "Sigla", 3);
    ED_RIFBOLLE = Riga_testo(modulo, TS_DATI, "ED_RIFBOLLE", "Riferimenti DDT", 30);
    AE_COMMESSA = Riga_numero(modulo, TS_DATI, "AE_COMMESSA", "Commessa");
    // Created without items: Apri_tabelle fills it from TAB_DEP once the tables are open. Whether
    // it is enabled tells the rest of the form if deposits are managed; where it is disabled on a
    // changeable invoice, Leggi_testata and the stock checks use deposit 0.
    CB_DEPUSCITA = Riga_scelta(modulo, TS_DATI, "CB_DEPUSCITA", "Deposito", {});

    // PANEL_FAT is just a second name for the page TS_DATI, not a panel of its own: hiding or
    // disabling it acts on the whole data page.
    PANEL_FAT = TS_DATI;
    PN_CLIENTE = new QWidget(TS_DATI);
    PN_CLIENTE->setObjectName(QStringLiteral("PN_CLIENTE"));
    auto *cliente = new QFormLayout(PN_CLIENTE);
    AE_MMCC = Riga_numero(cliente, PN_CLIENTE, "AE_MMCC", "Cliente");
    AE_SSSS = Riga_numero(cliente, PN_CLIENTE, "AE_SSSS", "Conto");
    ED_CLIENTE = Riga_testo(cliente, PN_CLIENTE, "ED_CLIENTE", "Ragione sociale", 60);
    Pagina_dati()->addWidget(PN_CLIENTE);

    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    ED_RIFEORD = Riga_testo(fd, dati, "ED_RIFEORD", "Riferimento ordine", 20);
    AE_PAGAMENTO = Riga_numero(fd, dati, "AE_PAGAMENTO", "Pagamento");
    LB_D_PAGAMENTO = Riga_etichetta(fd, dati, "LB_D_PAGAMENTO");
    Riga_listino(fd, dati);
    Righe_sconti(fd, dati);
    AE_SPESECLI = Riga_numero(fd, dati, "AE_SPESECLI", "% Spese cliente", 2);
    AE_CODAGE = Riga_numero(fd, dati, "AE_CODAGE", "Agente");
    LB_D_AGENTE = Riga_etichetta(fd, dati, "LB_D_AGENTE");
    AE_PROVAGE = Riga_numero(fd, dati, "AE_PROVAGE", "% Provvigione", 2);
    AE_NUMRIFFAT = Riga_numero(fd, dati, "AE_NUMRIFFAT", "Fattura di riferimento");
    ME_DATARIFIVA = Riga_data(fd, dati, "ME_DATARIFIVA", "Data riferimento IVA");
    Righe_esenzione(fd, dati);
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "Note", 35);

    auto [altri, fa] = Pagina_altri_dati();
    // The position in the list is what the header record stores in bollo_vir: 0 for the blank
    // item, 1 for "SI". Adding or reordering items would change the meaning of stored invoices.
    CB_BOLLO_VIR = Riga_scelta(fa, altri, "CB_BOLLO_VIR", "Bollo virtuale", {QString(), QStringLiteral("SI")});
    AE_BOLLO_IMP = Riga_numero(fa, altri, "AE_BOLLO_IMP", "Importo bollo", 2);
    PN_FATFOR = new QWidget(altri);
    PN_FATFOR->setObjectName(QStringLiteral("PN_FATFOR"));
    auto *ff = new QFormLayout(PN_FATFOR);
    ED_NFATFOR = Riga_testo(ff, PN_FATFOR, "ED_NFATFOR", "Fattura fornitore", 20);
    ME_DFATFOR = Riga_data(ff, PN_FATFOR, "ME_DFATFOR", "Data");
    ED_IDSDI = Riga_testo(ff, PN_FATFOR, "ED_IDSDI", "Identificativo SDI", 20);
    fa->addRow(PN_FATFOR);

    auto [rit, fr] = Pagina_interna("dxTE_RITENUTA", " dati ritenuta ");
    dxTE_RITENUTA = rit;
    // The order of the two items is relied upon elsewhere: index 0 stands for RT01 and index 1 for
    // RT02 in Leggi_testata, Mostra_testata and the company defaults of Dati_causale. The text of
    // the items is not parsed.
    CB_RA_TIPO = Riga_scelta(
        fr, rit, "CB_RA_TIPO", "Tipo ritenuta",
        {QStringLiteral("RT01 - Ritenuta Persona Fisica"), QStringLiteral("RT02 - Ritenuta Persona Giuridica")});
    AE_RA_ALQR = Riga_numero(fr, rit, "AE_RA_ALQR", "Aliquota ritenuta", 2);
    AE_RA_ALQC = Riga_numero(fr, rit, "AE_RA_ALQC", "Aliquota di calcolo", 2);
    ED_RA_CSPA = Riga_testo(fr, rit, "ED_RA_CSPA", "Causale pagamento", 2);

    auto [sco, fs] = Pagina_interna("dxTE_SCONTRINO", " scontrino ");
    dxTE_SCONTRINO = sco;
    ED_SC_NUMERO = Riga_testo(fs, sco, "ED_SC_NUMERO", "Numero scontrino", 8);
    ME_SC_DATA = Riga_data(fs, sco, "ME_SC_DATA", "Data scontrino");
    ED_SC_MATRICO = Riga_testo(fs, sco, "ED_SC_MATRICO", "Matricola registratore telematico", 11);

    auto [dest, fdest] = Pagina_interna("dxTE_DEST", " destinatario ");
    Righe_destinatario(fdest, dest);
    ED_REFERENTE = Riga_testo(fdest, dest, "ED_REFERENTE", "Referente", 80);
    // Enter comes to the carrier from the destination's last field.
    auto [tra, ft] = Pagina_interna("dxTE_VETT", " vettore, ritiro e trasporto ");
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    Crea_testata_cliente(modulo, cliente, fd, ft);
    Righe_inizio_trasporto(ft, tra);
    AE_COLLI = Riga_numero(ft, tra, "AE_COLLI", "Colli");
    AE_PESO = Riga_numero(ft, tra, "AE_PESO", "Peso", 3);
    // The pick-up last: Enter leaves the page from its time.
    for (QWidget *w : {static_cast<QWidget *>(ME_DATARITIRO), static_cast<QWidget *>(ED_ORARITIRO)}) {
        // takeRow detaches the row without deleting anything and hands over the two layout items.
        // Deleting the items does not delete the widgets they wrap, so label and field survive and
        // are added again as the last row. Without the two deletes the items would leak.
        const QFormLayout::TakeRowResult r = ft->takeRow(w);
        QWidget *etichetta = r.labelItem ? r.labelItem->widget() : nullptr;
        delete r.labelItem;
        delete r.fieldItem;
        ft->addRow(etichetta, w);
    }
    // Moving the rows changed only where the fields are seen. The tab order, which Enter follows
    // outside the fixed jumps, still goes by creation and is corrected here: weight, pick-up date,
    // pick-up time.
    setTabOrder(AE_PESO, ME_DATARITIRO);
    setTabOrder(ME_DATARITIRO, ED_ORARITIRO);
    // Built here because it adds its rows to modulo, and at this point DBG_FAT has not been
    // created yet: the constructor of Fonti_gesfat must not use the grid.
    m_fonti = std::make_unique<Fonti_gesfat>(*this, modulo);

    // Lines.
    DBG_FAT = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_FAT"));
    // Makes a column and puts it on a band, by default band 1, the one without caption. The grid
    // is captured by value as g, so the lambda does not depend on the member. Numeric columns also
    // get a text function, which keeps its own copy of the field name because c is a local that is
    // returned.
    const auto colonna = [g = DBG_FAT](const char *campo, const char *titolo, int larghezza, char tipo = 'C',
                                       int dec = 0, int banda = 1) {
        ui::GridColumn c = g->Colonna(campo, titolo, larghezza, tipo, dec);
        c.band = banda;
        if (tipo == 'N')
            c.getText = [f = c.field](const QVariant &v) { return Testo_valore_riga(f, v); };
        return c;
    };
    const auto nascosta = [&](const char *campo) {
        ui::GridColumn c = colonna(campo, "", 0, 'N', 0, 7);
        c.visible = c.canHide = false;
        c.readOnly = true;
        return c;
    };
    auto descr_imb1 = colonna("IMBVUO_D_1", "descrizione", 140, 'C', 0, 5);
    auto descr_imb2 = colonna("IMBVUO_D_2", "descrizione", 140, 'C', 0, 6);
    descr_imb1.readOnly = descr_imb2.readOnly = true;
    auto descrizione_col = colonna("DESC", "descrizione", 220);
    // A description keeps its upper and lower case as typed. Controlla_descrizione makes an
    // upper-case copy for its search and leaves the typed value alone.
    descrizione_col.upperCase = false;
    auto qta = colonna("QTA", "quantità", 70, 'N', 3);
    qta.maxLength = 13;
    const auto sconto = [&](const char *campo, const char *titolo) {
        ui::GridColumn c = colonna(campo, titolo, 45, 'N', 2, 2);
        c.maxLength = 5;
        return c;
    };
    // The last argument of a column is an index into the list given to setBands below, from 0 for
    // the stock codes to 7 for the batch; inserting a band shifts the numbers of those after it. A
    // column is later found by the grid's name followed by its field, for example DBG_FATRITENUTA,
    // so renaming a field here silently detaches the code that shows or hides it.
    std::vector<ui::GridColumn> colonne{colonna("TIPO", "T", 25, 'C', 0, 0),
                                        colonna("ARTICOLO", "articolo", 120, 'C', 0, 0),
                                        descrizione_col,
                                        colonna("TELAIO", "telaio", 120),
                                        colonna("UM", "um", 30),
                                        colonna("IVA", "% iva", 35),
                                        qta,
                                        colonna("PREZZO", "prezzo", 80, 'N', 4),
                                        colonna("IMPORTO", "importo", 90, 'N', 2),
                                        colonna("GARANZIA", "garanzia", 30),
                                        colonna("RITENUTA", "ritenuta", 30),
                                        sconto("SCONTO1", "1"),
                                        sconto("SCONTO2", "2"),
                                        sconto("SCONTOLIST", "listino"),
                                        colonna("COLLI", "colli", 45, 'N'),
                                        colonna("PROVV", "provvigione", 45, 'N', 2, 3),
                                        colonna("MMCC_MERCI", "mmcc", 40, 'N', 0, 4),
                                        colonna("SSSS_MERCI", "ssss", 40, 'N', 0, 4),
                                        colonna("PESO", "peso", 60, 'N', 3),
                                        colonna("PACCO", "pacco", 40, 'N'),
                                        colonna("COLORE", "colore", 40, 'N'),
                                        colonna("TAGLIA", "taglia", 40, 'N'),
                                        colonna("IMPOECO", "Eco Contributo", 70, 'N', 2),
                                        colonna("IMBVUO_1", "codice", 60, 'C', 0, 5),
                                        descr_imb1,
                                        colonna("QTAIMBVUO1", "qtà", 40, 'N', 0, 5),
                                        colonna("IMBVUO_2", "codice", 60, 'C', 0, 6),
                                        descr_imb2,
                                        colonna("QTAIMBVUO2", "qtà", 40, 'N', 0, 6),
                                        colonna("NLOTTO", "numero", 70, 'C', 0, 7)};
    for (const char *campo : {"PUNTA", "ELIMINATO", "ORDINE", "TIPOCODICE", "FATXCOM", "SELEZIONA"})
        colonne.push_back(nascosta(campo));
    DBG_FAT->setColumns(std::move(colonne));
    DBG_FAT->setBands({{QStringLiteral("Codici di Magazzino"), true},
                       {},
                       {QStringLiteral("% Sconti")},
                       {QStringLiteral("%")},
                       {QStringLiteral("Codice Ricavo")},
                       {QStringLiteral("IMBALLO A")},
                       {QStringLiteral("IMBALLO B")},
                       {QStringLiteral("LOTTO")}});
    // A click on the codes band chooses how a typed article code is searched.
    DBG_FAT->onBandClick = [this](int banda) {
        if (banda == 0)
            Modo_ricerca_articolo =
                DBG_FAT->Scegli_codice_ricerca(QStringLiteral("DBG_FATARTICOLO"), Didascalie_codice_articolo());
    };
    // Replaces the text of the IMPORTO column for lines whose warranty or unit calls for a wording
    // instead of a figure. No value means the grid's normal text. The test is isNull and not
    // isEmpty, so an empty but non-null text still counts as an answer and is passed on.
    DBG_FAT->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        if (campo != u"IMPORTO")
            return std::nullopt;
        const QString t =
            Testo_importo_riga(valore(QStringLiteral("GARANZIA")).toString(), valore(QStringLiteral("UM")).toString());
        if (t.isNull())
            return std::nullopt;
        return t;
    };
    DBG_FAT->rowColor = Colore_riga_documento;
    DBG_FAT->Colore_cella_corrente(QColor(192, 220, 192));
    Pagina_corpo()->addWidget(DBG_FAT, 1);
    // The document's figures, each under its caption.
    auto *cifre = new QHBoxLayout;
    auto cifra = [&](const char *nome, const char *titolo) {
        auto *contenitore = new QWidget(TS_CORPO);
        auto *v = new QVBoxLayout(contenitore);
        v->setContentsMargins(2, 0, 2, 0);
        if (*titolo)
            v->addWidget(new QLabel(QString::fromUtf8(titolo), contenitore));
        auto *l = new QLabel(contenitore);
        l->setObjectName(QString::fromLatin1(nome));
        v->addWidget(l);
        cifre->addWidget(contenitore);
        return l;
    };
    LB_D_RIGA = cifra("LB_D_RIGA", "N° riga");
    LB_D_VTOTALE = cifra("LB_D_VTOTALE", "Totale merce");
    LB_D_VSPESE = cifra("LB_D_VSPESE", "Totale spese");
    LB_D_VTOTQTA = cifra("LB_D_VTOTQTA", "Totale qtà");
    LB_D_MCUBI = cifra("LB_D_MCUBI", "Metri cubi");
    LB_D_PCOLLI = cifra("LB_D_PCOLLI", "Peso colli");
    LB_D_COSTOTRA = cifra("LB_D_COSTOTRA", "Costo trasporto");
    LB_D_VTOTPUN = cifra("LB_D_VTOTPUN", "Totale punti");
    LB_D_TOTPRO = cifra("LB_D_TOTPRO", "Tot. provvigione");
    LB_D_ELIMINATO = cifra("LB_D_ELIMINATO", "");
    Pagina_corpo()->addLayout(cifre);
    auto *descrizione = new QHBoxLayout;
    descrizione->addWidget(new QLabel(QStringLiteral("DESCRIZIONE :"), TS_CORPO));
    LB_D_DESCRIZIONE = new QLabel(TS_CORPO);
    LB_D_DESCRIZIONE->setObjectName(QStringLiteral("LB_D_DESCRIZIONE"));
    descrizione->addWidget(LB_D_DESCRIZIONE, 1);
    Pagina_corpo()->addLayout(descrizione);
    // The current line: discounts, location, order, batch and stock.
    auto *pannello = new QGridLayout;
    int n = 0;
    // Adds a caption and its value to a grid of four pairs per row: item n goes to row n / 4,
    // columns (n % 4) * 2 and the next. LB_D_NLOTTO is the fifth, n = 4, so it opens row 1 at
    // columns 0 and 1. The caption is named after the value with LB_T_ for LB_D_; Leggi_opzioni
    // finds LB_T_GIAATT and LB_T_GIATOT by those names.
    auto voce = [&](const char *nome, const char *titolo, QWidget *contenitore = nullptr) {
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        auto *didascalia = new QLabel(QString::fromUtf8(titolo), TS_CORPO);
        didascalia->setObjectName(QString::fromLatin1(nome).replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_")));
        pannello->addWidget(didascalia, n / 4, (n % 4) * 2);
        pannello->addWidget(contenitore ? contenitore : l, n / 4, (n % 4) * 2 + 1);
        ++n;
        return l;
    };
    LB_D_SCONTI = voce("LB_D_SCONTI", "% Sconto 1-2-L  :");
    LB_D_PROVV = voce("LB_D_PROVV", "% Provvigione :");
    LB_D_SCONTOMEDIO = voce("LB_D_SCONTOMEDIO", "% Sconto Medio :");
    LB_D_CLASCONTI = voce("LB_D_CLASCONTI", "Classe Sconto :");
    LB_D_NLOTTO = voce("LB_D_NLOTTO", "LOTTO :");
    LB_D_UBICAZIONE = voce("LB_D_UBICAZIONE", "Ubicazione n. 1 :");
    LB_D_UBICAZIO_2 = voce("LB_D_UBICAZIO_2", "Ubicazione n. 2 :");
    LB_D_ORDINE = voce("LB_D_ORDINE", "Rif.nto ORDINE :");
    LB_D_MERCI = voce("LB_D_MERCI", "Codice Ricavi :");
    LB_D_GIAATT = voce("LB_D_GIAATT", "Giacenza");
    LB_D_GIATOT = voce("LB_D_GIATOT", "Giacenza Totale");
    LB_D_IMPEGNATO = voce("LB_D_IMPEGNATO", "Impegnato");
    LB_D_ORDINATO = voce("LB_D_ORDINATO", "Ordinato");
    PN_QTADIS = new QWidget(TS_CORPO);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    // A plain child QWidget does not paint its palette background by itself; with this set, a
    // background colour given to the panel becomes visible behind the availability figure.
    PN_QTADIS->setAutoFillBackground(true);
    LB_D_QTADIS = voce("LB_D_QTADIS", "Disponibilità", PN_QTADIS);
    LB_D_QTADIS->setParent(PN_QTADIS);
    (new QHBoxLayout(PN_QTADIS))->addWidget(LB_D_QTADIS);
    LB_D_QTACAM = voce("LB_D_QTACAM", "Campagne");
    Pagina_corpo()->addLayout(pannello);
    // The signal comes for a move between cells of the same line as well as for a change of line,
    // so Pannello_riga has to stay cheap and free of side effects on the document.
    QObject::connect(DBG_FAT->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex &, const QModelIndex &) { Pannello_riga(); });

    DBG_FAT->newRow = [this](Table &t) { t.ReplaceString("TIPO", m_doc->causale.tipo_riga); };
    // Togli and Rimetti are a pair around a change of a line: the first takes the line's old
    // figures out of the running totals, the second adds the new ones and refreshes what is shown.
    // A line going from 100 to 80 leaves with 100 and comes back with 80. Calling one without the
    // other makes the totals drift from the lines; DBG_FATPREZZOButtonClick uses the same pair for
    // that reason.
    DBG_FAT->Togli = [this](uint32_t r) {
        m_doc->Buffer().Go(r);
        m_doc->Importo_dettaglio('-', false);
    };
    DBG_FAT->Rimetti = [this](uint32_t r) {
        m_doc->Buffer().Go(r);
        m_doc->Importo_dettaglio('+', true);
        Aggiorna_totali();
        Pannello_riga();
    };
    DBG_FAT->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        return Controlla_cella(r, campo, valore);
    };
    // Completes a line after a cell was written. The steps are independent blocks chosen by the
    // field, and quantity passes through three of them: packages and weight, batch,
    // eco-contribution. Each goes back to record r first, because the lookups of the previous one
    // may have left the buffer on another line or lengthened it.
    DBG_FAT->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        m_doc->Buffer().Go(r);
        Tabella &b = m_doc->Buffer();
        // Set by Controlla_descrizione when an item was found by its description. Reading and
        // lowering it in one step limits it to this write. Without the flag, editing the
        // description of a line that already has a code would fetch the article's data again over
        // what was typed.
        const bool da_descrizione = std::exchange(m_da_descrizione, false);
        if (campo == u"ARTICOLO" || (campo == u"DESC" && da_descrizione)) {
            // The number of lines is taken beforehand so that a line added by Dati_articolo_riga
            // can be recognised by the count alone, whatever its content.
            const uint32_t righe = b.RecCount();
            // A typed code had the customer's questions in its check.
            m_doc->Dati_articolo_riga(false, false);
            // The further descriptions are added only if r is the last line. Nota_riga puts its
            // lines at the end of the document, so for a line in the middle they would end up
            // under some other article.
            b.Go(r);
            // The miscellaneous code's further descriptions, typed last.
            if (b.GetTrimString("TIPO").toUpper() == u"V" && r == b.RecCount())
                Descrizioni_aggiuntive_riga(b, m_doc->Tabella_di(QStringLiteral("ARTVAR")),
                                            [this](const QString &t) { Nota_riga(t); });
            // A translation's second description came as a line of its own.
            if (b.RecCount() != righe)
                m_righe_aggiunte = true;
            b.Go(r);
        }
        // The reload is queued because this hook runs inside the grid's own write of the cell:
        // resetting the rows at once would change the model while the grid is still working on it.
        // The flag covers lines added here and those added earlier by the cell's check.
        if (std::exchange(m_righe_aggiunte, false))
            QMetaObject::invokeMethod(
                this, [this] { DBG_FAT->reload(); }, Qt::QueuedConnection);
        // The other articles chosen come from the clipboard once the cell is done.
        if (std::exchange(m_altri_scelti, false) && (campo == u"ARTICOLO" || campo == u"DESC"))
            QTimer::singleShot(0, this, [this, r] {
                m_caricamenti->Importa_righe(Qt::Key_W, false); // chosen already: no question
                // The import may have changed the number of lines, so r is checked again before
                // going back to it. Record numbers start at 1 and grid rows at 0: record 3 is row
                // 2.
                if (r <= m_doc->Buffer().RecCount())
                    DBG_FAT->goToRow(int(r) - 1, DBG_FAT->currentIndex().column());
            });
        b.Go(r);
        // Both figures were worked out by the availability check of the same quantity in
        // Controlla_cella, which clears them first, and waited in members until the cell was
        // accepted. Lines of another kind, or without an article record, keep the weight and
        // packages they have.
        if (campo == u"QTA" && b.GetTrimString("TIPO").toUpper() == u"A" && b.GetInteger("RECART") > 0) {
            b.ReplaceDouble("PESO", m_peso_riga);
            b.ReplaceDouble("COLLI", m_colli_riga);
            b.Commit();
        }
        // The flag lotti tells whether batches concern this line at all. When it stays false
        // NLOTTO is not touched; when it is true the proposed batch is written even if empty, so
        // that a batch chosen for the former quantity does not remain.
        if (campo == u"QTA") {
            bool lotti = false;
            const QString lotto = m_doc->Lotto_proposto(b.GetDouble("QTA"), CB_DEPUSCITA->currentIndex(), lotti);
            b.Go(r);
            if (lotti) {
                b.ReplaceString("NLOTTO", lotto);
                b.Commit();
            }
        }
        // The contribution depends on the quantity, so a new quantity replaces whatever amount
        // stood in the column, including one typed by hand.
        if (campo == u"QTA") {
            b.Go(r);
            b.ReplaceDouble("IMPOECO", m_doc->Ecocontributo_riga(b.GetDouble("QTA")));
            b.Commit();
        }
        if (campo == u"IMBVUO_1" || campo == u"IMBVUO_2")
            Dati_imballo(campo);
        // The below-cost warning follows a changed price or discount; SCONTO matches SCONTO1,
        // SCONTO2 and SCONTOLIST. A typed amount counts only if it moved the price: m_prezzo_prima
        // holds the price from before Importo_digitato. With a price of 10 that becomes 12.5 the
        // check runs, with a price still at 10 it does not.
        b.Go(r);
        if (campo == u"PREZZO" || campo.startsWith(u"SCONTO") ||
            (campo == u"IMPORTO" && b.GetDouble("PREZZO") != m_prezzo_prima))
            m_doc->Avviso_sotto_costo();
    };
    // m_doc answers for the buffer's current record, so both this hook and canEdit move to the
    // line asked about first. Without that, the rules of another line's kind would be applied.
    DBG_FAT->nextColumn = [this](uint32_t r, int colonna) {
        m_doc->Buffer().Go(r);
        return m_doc->Colonna_successiva(colonna);
    };
    DBG_FAT->canEdit = [this](uint32_t r, const QString &campo) {
        m_doc->Buffer().Go(r);
        return m_doc->Cella_modificabile(campo);
    };
    // Enter on an empty cell: the lookups of the kind, description, frame,
    // VAT code and sub-account; an empty code stays; the others move on.
    DBG_FAT->Controllo_su_invio = [this](uint32_t r, const QString &campo) {
        // Enter may arrive with no document open or with the grid's record outside the buffer, as
        // on an empty grid where r is 0. In those cases nothing is looked up and the key keeps its
        // normal effect.
        Tabella &b = m_doc->Buffer();
        if (!m_doc->Aperto() || r == 0 || r > b.RecCount())
            return false;
        b.Go(r);
        return Ricerca_su_invio_riga(b, campo, true);
    };

    // Leaving the lines: their packages and weight, when any, go to the header.
    auto guardia = PC_DOCUMENTO->onChanging;
    // The handler already installed is copied into guardia and asked first, since assigning
    // onChanging replaces it. Its refusal must win: the page is not left, and so the packages and
    // weight must not reach the header yet.
    PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (guardia && !guardia(da, a))
            return false;
        if (da == TS_CORPO && m_doc->Aperto())
            Colli_peso_in_testata(m_doc->Buffer(), AE_COLLI, AE_PESO);
        return true;
    };
    m_file = std::make_unique<Pagine_file_fattura>(*this);
    // The header's pages in their order.
    int posto = 0;
    // pageIndex is asked again for each name because every move shifts the other tabs. A name
    // without a page is skipped and takes no position, so the pages that exist stay side by side
    // in this order.
    for (const char *nome :
         {"dxTE_DATI", "dxTE_VETT", "dxTE_DEST", "dxTE_ALTR", "dxTE_RITENUTA", "dxTE_SCONTRINO", "dxTE_ALLE"})
        if (const int i = dxTE_DOCUMENTO->pageIndex(QString::fromLatin1(nome)); i >= 0)
            dxTE_DOCUMENTO->tabBar()->moveTab(i, posto++);
    m_comandi = std::make_unique<Comandi_fattura>(*this);
    m_caricamenti = std::make_unique<Caricamenti_fattura>(*this);
    m_cliente = std::make_unique<Cliente_gesfat>(*this);
    Crea_pagina_articoli_ordine();
    // The job and the exemption run their rule only when typed in since
    // they got the focus.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) {
        // Works together with Uscita_campo, which asks keys().changed() on leaving these two
        // fields. Clearing the mark on entry means that a value set by the program, or typed in an
        // earlier visit, does not start the lookup. The form is the connection's context, so it
        // ends with the form although qApp lives on.
        if (ora && (ora == AE_COMMESSA || ora == ED_ESEIVA))
            keys().clearChanged(ora);
    });
}

// Offers a key to its handlers in turn: the loadings, the fidelity card, the fixed Enter jumps,
// the commands, then the base form. The first that returns true swallows the key, so the order
// decides who wins when two of them know the same key.
bool TFM_GESFAT::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (m_caricamenti && m_caricamenti->Tasto(w, e))
        return true;
    if (Tasto_carta(e, ED_CFIDELITY))
        return true;
    if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The header's fixed jumps; the others follow the tab order.
        const auto salta = [&](QWidget *da, QWidget *a, const char *pagina) { return Salta_campo(w, da, a, pagina); };
        // On a locked invoice Enter follows a shorter round through the fields that can still be
        // reached. It is tested before the normal jumps because ED_NOTE and ED_ORARITIRO also
        // appear there with other targets.
        const bool bloccato = m_doc->Sola_lettura();
        if (bloccato && (salta(ED_SIGLA, AE_CODAGE, "dxTE_DATI") || salta(ED_NOTE, ED_SIGLA, "dxTE_DATI") ||
                         salta(ED_ORARITIRO, AE_CODVET, nullptr)))
            return true;
        // The down payment is the last field of its page. When it is disabled Enter cannot start
        // from it, so the notes take over its jump to the destination.
        if (salta(AE_ACCONTO, ED_DESTINATAR, "dxTE_DEST") ||
            (!AE_ACCONTO->isEnabled() && salta(ED_NOTE, ED_DESTINATAR, "dxTE_DEST")) ||
            salta(ED_REFERENTE, AE_CODVET, "dxTE_VETT") || salta(ED_ORARITIRO, ED_NOTECAU1, "dxTE_ALTR"))
            return true;
        // From the other data to the withholding, else to the receipt.
        if (w == ED_ORD_COM || w == AE_BOLLO_IMP) {
            // The withholding page exists for the user only when the causal calls for it, so the
            // way forward is chosen by its visibility. w is passed as its own starting field
            // because the test on it was made just above.
            const bool ritenuta = dxTE_DOCUMENTO->pageVisible(dxTE_RITENUTA);
            QWidget *a = !ritenuta                 ? static_cast<QWidget *>(ED_SC_NUMERO)
                         : CB_RA_TIPO->isEnabled() ? static_cast<QWidget *>(CB_RA_TIPO)
                                                   : static_cast<QWidget *>(ED_RA_CSPA);
            return Salta_campo(w, w, a, ritenuta ? "dxTE_RITENUTA" : "dxTE_SCONTRINO");
        }
        // These jumps close the rounds: the receipt's last field goes back to the DDT references,
        // and on the email page the fifth address leads to the PEC address, then to ED_CORATT,
        // then to the first address again.
        if (salta(ED_CLIENTE, ED_RIFBOLLE, "dxTE_DATI") || salta(AE_COMMESSA, AE_MMCC, "dxTE_DATI") ||
            salta(ED_RA_CSPA, ED_SC_NUMERO, "dxTE_SCONTRINO") || salta(ED_SC_MATRICO, ED_RIFBOLLE, "dxTE_DATI") ||
            salta(Email.ED_EMAIL[4], Email.ED_EMAIL_PEC, nullptr) ||
            salta(Email.ED_EMAIL_PEC, Email.ED_CORATT, nullptr) || salta(Email.ED_CORATT, Email.ED_EMAIL[0], nullptr))
            return true;
    }
    return m_comandi->Tasto_pagina(w, e) || DocumentForm::inputKeyDown(w, e);
}

// Filters the keys pressed on the lines; true means the key is used up, also when nothing was done
// with it. Commands and navigation are tried before the read-only check at the end, so they still
// work on a locked invoice. The keypad's Enter carries a modifier of its own, masked out in the
// first test so that both Enter keys behave alike.
bool TFM_GESFAT::Tasto_righe(QKeyEvent *e)
{
    // Enter on an empty article code: nothing happens.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !DBG_FAT->editorOpen() &&
        DBG_FAT->currentIndex().isValid() &&
        DBG_FAT->currentIndex().column() == DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO")) &&
        DBG_FAT->currentIndex().data(Qt::DisplayRole).toString().trimmed().isEmpty())
        return true;
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_L && !DBG_FAT->editorOpen() &&
        !m_doc->Sola_lettura() && m_doc->Aperto() && DBG_FAT->rowCount() > 0) {
        DBG_FATPREZZOButtonClick();
        return true;
    }
    // F9 goes back to the document's data, on the references to the DDTs.
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
        // With an editor open nothing is left behind, so a half-typed cell is not lost, and
        // Vai_al_corpo may refuse the change of page. F9 is swallowed in either case.
        if (!DBG_FAT->editorOpen() && Vai_al_corpo(false)) {
            dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
            ED_RIFBOLLE->setFocus();
        }
        return true;
    }
    // F4 and F10 are the new invoice and the save here as well, their
    // buttons hidden on the lines.
    if ((e->key() == Qt::Key_F4 || e->key() == Qt::Key_F10) && e->modifiers() == Qt::NoModifier) {
        // TB_TASTI works as a lock: Carica_dati and Totale_documento disable it while they run,
        // and the two keys then do nothing, just as the buttons would. F4 throws away the open
        // editor because the whole document is about to be dropped; F10 does not, since its line
        // is to be saved.
        if (TB_TASTI->isEnabled() && e->key() == Qt::Key_F4) {
            DBG_FAT->cancelEditor();
            TB_PULIZIA->click();
        } else if (TB_TASTI->isEnabled()) {
            TB_CONF->click();
        }
        return true;
    }
    if (m_comandi->Tasto(e))
        return true;
    if (Tasti_riga(e))
        return true;
    // A read-only invoice takes no new, removed or marked lines.
    if (!m_doc->Sola_lettura() || DBG_FAT->editorOpen())
        return false;
    // The keys that would add, remove or mark a line are used up here; the others, such as the
    // arrows, go on to the grid so that a locked invoice can still be browsed.
    switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// Lets the user pick a price for the current line from the article's price lists. The request l
// carries everything the list needs, header values included, because the choice is shared code
// that does not know this form. The controls are read directly, so a customer or agent just
// changed on screen counts.
void TFM_GESFAT::DBG_FATPREZZOButtonClick()
{
    Documento_fattura &m = *m_doc;
    Tabella &b = m.Buffer();
    const uint32_t r = DBG_FAT->currentRecNo();
    if (!m.Aperto() || r == 0 || r > b.RecCount())
        return;
    b.Go(r);
    Listini_riga_documento l;
    l.buffer = &b;
    // The return type has to be written out: without it the lambda would return a Tabella by value
    // instead of the document's own open table.
    l.tabella = [&m](const QString &nome) -> Tabella & { return m.Tabella_di(nome); };
    // The agent's code is also a record number and is unsigned there. A negative value is brought
    // to 0 first, since -1 converted directly would become 4294967295.
    l.record_agente = uint32_t(std::max(0, int(AE_CODAGE->value())));
    l.mmcc = int(AE_MMCC->value());
    l.ssss = int(AE_SSSS->value());
    // If the price cell is being edited, the figure in the editor is used instead of the one still
    // in the buffer, so the list compares with what the user sees.
    l.prezzo = Valore_editor_aperto(DBG_FAT, b.GetDouble("PREZZO"));
    l.maggiorazione = m.maggiorazione_pagamento;
    l.codice_riga = ED_SIGLA->text().trimmed();
    l.applica = !m_nolistino;
    // The price change goes through the grid's own hooks, so the running totals, the figures and
    // the line panel are updated exactly as after a typed price.
    l.importo_dettaglio = [this, r](char segno) {
        if (segno == '-')
            DBG_FAT->Togli(r);
        else
            DBG_FAT->Rimetti(r);
    };
    if (!Prezzo_da_listini_riga(l))
        return;
    // An open editor closes on the values just written.
    Chiudi_editor_aperto(DBG_FAT);
    // Row and column are noted before the reload, which resets the rows and with them the current
    // cell; goToRow then brings the user back to the same place.
    const QModelIndex cella = DBG_FAT->currentIndex();
    DBG_FAT->reload();
    DBG_FAT->goToRow(cella.row(), cella.column());
}

// Collects what the shared panel needs about the current line and has it shown. It is called on
// every cell move, after a line is added back to the totals, and with no lines at all; in that
// last case the labels are emptied so that figures of a former line do not stay on screen.
void TFM_GESFAT::Pannello_riga()
{
    const Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    if (!m_doc->Aperto() || DBG_FAT->rowCount() == 0) {
        Pulisci_pannello_riga(e);
        return;
    }
    Riga_pannello r;
    r.buffer = &m_doc->Buffer();
    r.record = DBG_FAT->currentRecNo();
    r.articoli = &m_doc->Tabella_di(QStringLiteral("ARTICOLI"));
    r.mezzi = &m_doc->Tabella_di(QStringLiteral("MEZZI"));
    Tabella &mag = m_doc->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    // Two conditions, since the setting alone is not enough: the deposit list is also disabled by
    // a reset or on a locked invoice, and the panel then does not treat the deposits as managed.
    r.depositi_gestiti = CB_DEPUSCITA->isEnabled() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    r.deposito = CB_DEPUSCITA->currentIndex();
    r.campagna = m_qta_campagna;
    r.data = ME_DATA->date().toString(QStringLiteral("dd.MM.yyyy"));
    r.conto = true;
    Mostra_pannello_riga(e, r);
}

TFM_GESFAT::~TFM_GESFAT()
{
    Chiudi_istanza(FM_GESFAT);
}

// Gathers the settings from three places, the warehouse table TAB_MAG, the packaging options and
// the INI file, and hands them to whoever applies them: the grid, m_doc, the confirmation options
// and the helper objects. Sections named after the user hold what is decided per person. A missing
// setting gives 0 or an empty text, and the comparisons below are written with that default in
// mind.
void TFM_GESFAT::Leggi_opzioni()
{
    Tabella &mag = m_doc->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Domanda_sempre = Domanda_uscita(mag, u'F');
    Modo_ricerca_articolo = DBG_FAT->Codice_ricerca_iniziale(
        mag.Eof() ? 1 : Campo_intero(mag, "CAR_CODI"), QStringLiteral("DBG_FATARTICOLO"), Didascalie_codice_articolo());
    Impostazioni_righe();
    const auto colonna = [this](const char *campo) {
        return DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(campo));
    };
    DBG_FAT->setColumnVisible(colonna("COLORE"), !mag.Eof() && Campo_maiuscolo(mag, "COLORI") == u"S");
    DBG_FAT->setColumnVisible(colonna("TAGLIA"), !mag.Eof() && Campo_maiuscolo(mag, "TAGLIE") == u"S");
    Titoli_giacenza_depositi(findChild<QLabel *>(QStringLiteral("LB_T_GIAATT")),
                             findChild<QLabel *>(QStringLiteral("LB_T_GIATOT")), LB_D_GIATOT,
                             !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S");
    // Derived packaging quantities are neither shown nor typed.
    const Opzioni_imballi imballi = Leggi_opzioni_imballi();
    // Kept in the form as well as in the document: m_doc->imballi is worked out anew by
    // Puo_entrare_corpo for each causal and customer, and it needs the general settings as its
    // starting point.
    m_imballi_attivi = imballi.imballi;
    m_imballi_tutti = imballi.imballi_tutti;
    m_doc->imballi = imballi.imballi;
    m_doc->qta_imballo1 = imballi.qta_imballo1;
    m_doc->qta_imballo2 = imballi.qta_imballo2;
    Colonne_imballi();
    m_fonti->Leggi_opzioni();

    const QString nuovo = File_opzioni("M_GESFAT.ini", "GesFAT.ini", true);
    IniFile ini;
    // When no file is found or it cannot be read, the object is replaced by an empty one. This
    // also discards anything a failed load may have left in it, so every setting falls back to its
    // default.
    if (nuovo.isEmpty() || !ini.load(nuovo.toStdString()))
        ini = IniFile();
    m_pagamento_nc = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("ATTPAGNC")).trimmed() == u"1";
    m_giorni_scaduto = Stringa_in_intero(ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("GGAOLFATDAINC")));
    m_saldo_ec = Stringa_in_intero(ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("SALDOEC")));
    m_solo_scadenze = Stringa_in_intero(ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("SOLOSCADENZE"))) == 1;
    m_doc->pagamento_nc = m_pagamento_nc;
    const QString utente = Sessione_corrente().Codice_utente.trimmed();
    // The user's code is the name of the INI section. With no user code the section would have an
    // empty name, so the per-user settings are not read and stay off.
    m_doc->novalori = !utente.isEmpty() && ini.readString(utente, QStringLiteral("NOVALORI")).trimmed() == u"1";
    m_nolistino = !utente.isEmpty() && ini.readString(utente, QStringLiteral("NOLISTINO")).trimmed() == u"1";
    const QString lisdef = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("LISDEF")).trimmed();
    const int listino = Stringa_in_intero(lisdef);
    // No LISDEF at all means list 1, a number from 1 to 30 is taken as it is, and any other number
    // gives list 2: empty is 1, "7" is 7, "45" is 2. The value counts from 1, so Azzera_variabili
    // subtracts 1 for the combo box.
    m_listino_predefinito = lisdef.isEmpty() ? 1 : (listino >= 1 && listino <= 30 ? listino : 2);
    m_doc->cond_art = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_ART")).trimmed();
    m_doc->cond_cli = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_CLI")).trimmed();
    Opzioni_conferma_fattura &o = Conferma().opzioni;
    // Gives the number itself, 0 when the key is missing or not numeric. Options of the yes or no
    // kind are therefore compared with 1 by the caller, while others, such as UTEPSW or the Prezzo
    // and Qta rights, keep the full value.
    auto uno = [&](const QString &sezione, const char *chiave) {
        return ini.readString(sezione, QString::fromLatin1(chiave)).trimmed().toInt();
    };
    o.salva_negato = !utente.isEmpty() && uno(utente, "Salva") == 1;
    o.elimina_negato = !utente.isEmpty() && uno(utente, "Elimina") == 1;
    o.prezzo = utente.isEmpty() ? 0 : uno(utente, "Prezzo");
    o.qta = utente.isEmpty() ? 0 : uno(utente, "Qta");
    m_cliente->Diritti(o.salva_negato, o.elimina_negato);
    Aspetti_esteriori(CB_ASPETTO, ini);
    o.utepsw = uno(QStringLiteral("ATTIVA"), "UTEPSW");
    o.fatest = uno(QStringLiteral("ATTIVA"), "FATEST") == 1;
    o.causale_scarico = Causale_scarico_valida(m_doc->Tabella_di(QStringLiteral("CAUSAMAG")),
                                               uno(QStringLiteral("ATTIVA"), "CODCAUMSCA"));
    o.abicab = uno(QStringLiteral("ATTIVA"), "ABICAB") == 1;
    o.saldo_fido = m_saldo_ec;
    m_qta_campagna = uno(QStringLiteral("ATTIVA"), "QTACAMPAGNA") == 1;
    // This one works the other way round from its neighbours: the calculation is on unless the
    // file says 1, so an installation without the key has it on. CONTROLLO PEZZI MINIMI on the
    // next line must be 1 to be on.
    m_doc->calcolo_colli = uno(QStringLiteral("ATTIVA"), "CALCOLO COLLI") != 1;
    m_doc->pezzi_minimi = uno(QStringLiteral("ATTIVA"), "CONTROLLO PEZZI MINIMI") == 1;
    m_file->Genera_pdf_sempre = uno(QStringLiteral("ATTIVA"), "GENERAPDF") == 1;
    m_file->Firma_documenti = uno(QStringLiteral("ATTIVA"), "FIRMA") == 1;
    m_file->Uscite.modo_ean = uno(QStringLiteral("XML"), "CODICEEAN");
    m_file->Uscite.senza_software_house = uno(QStringLiteral("XML"), "ASSO");
    m_file->Pagina_verifica = ini.readString(QStringLiteral("XML"), QStringLiteral("VERIFICA")).trimmed();
    m_file->Ordine_lista_prelievo = uno(QStringLiteral("ATTIVA"), "LISTA PRELIEVO");
    m_caricamenti->Leggi_opzioni();
}

// Opens the document's tables, then those of the sources, then the loadings, stopping at the first
// that fails. The closing of the sources is registered only after they opened, and the deposits
// are listed once TAB_DEP can be read.
bool TFM_GESFAT::Apri_tabelle()
{
    if (!Apri_documento(DBG_FAT, *m_doc))
        return false;
    if (!m_fonti->Apri())
        return false;
    Alla_chiusura(DBG_FAT, [this] { m_fonti->Chiudi(); });
    Elenco_depositi(m_doc->Tabella_di(QStringLiteral("TAB_DEP")), {CB_DEPUSCITA});
    return m_caricamenti->Crea();
}

// The warehouse settings the lines follow, read again at every new invoice
// so that a change made from another form counts from then on.
void TFM_GESFAT::Impostazioni_righe()
{
    Tabella &mag = m_doc->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    m_modifica_prezzi = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"C";
    m_quantita_intere = !mag.Eof() && Campo_maiuscolo(mag, "MOD_CON2") == u"N";
    DBG_FAT->Inizio_righe(mag);
    // MODPREZZI has three outcomes: "N" locks the prices, "C" leaves them open but has a change
    // confirmed, anything else leaves them open without a question. With an empty TAB_MAG the
    // prices can be changed, which is why Eof is joined with "or" here and with "and" in the lines
    // above.
    m_doc->prezzi_modificabili = mag.Eof() || Campo_maiuscolo(mag, "MODPREZZI") != u"N";
}

// Brings the form back to a new invoice; with completo false the header fields, the customer's
// name and the email page keep their content. The grid is detached first, because m_doc->Nuovo
// starts the line buffer over and the grid must not read it meanwhile. What this method locks or
// hides is opened again by Dati_causale according to the causal.
void TFM_GESFAT::Azzera_variabili(bool completo)
{
    DBG_FAT->attachTable(nullptr);
    if (m_doc->Aperto())
        Impostazioni_righe();
    Azzera_articoli_ordine();
    if (m_caricamenti)
        m_caricamenti->Azzera();
    m_doc->Nuovo();
    // Set again after Nuovo because the document starts over there, while this setting comes from
    // the INI file and belongs to the form for its whole life.
    m_doc->pagamento_nc = m_pagamento_nc;
    if (completo) {
        Pulisci_campi(ME_DATA, true, true);
        ED_CLIENTE->clear();
        Email.Azzera();
    }
    for (QWidget *w : {static_cast<QWidget *>(AE_NUMERO), static_cast<QWidget *>(ME_DATA),
                       static_cast<QWidget *>(AE_CODCAUSA), PN_CLIENTE})
        w->setEnabled(true);
    // Until a causal is applied the payment and the kind-bound fields wait.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_PAGAMENTO, BTR_PAGAMENTO, AE_NUMRIFFAT, ME_DATARIFIVA,
                                                       PN_FATFOR, CB_DEPUSCITA})
        w->setEnabled(false);
    AE_ACCONTO->setEnabled(true);
    // The user's preset price list; lists and header values fixed for him.
    CB_LISTINO->setCurrentIndex(m_listino_predefinito - 1);
    // With NOLISTINO the user cannot leave the preset list. In the same way NOVALORI, just below,
    // fixes discounts and commission, which then come only from the customer and the payment
    // terms.
    CB_LISTINO->setEnabled(!m_nolistino);
    for (QWidget *w : {static_cast<QWidget *>(AE_SCONTOPAG), static_cast<QWidget *>(AE_SCONTO1),
                       static_cast<QWidget *>(AE_SCONTO2), static_cast<QWidget *>(AE_PROVAGE)})
        w->setEnabled(!m_doc->novalori);
    for (QWidget *w : {static_cast<QWidget *>(AE_CODAGE), BTR_AGENTE, BTR_DESTI, static_cast<QWidget *>(AE_SPESECLI)})
        w->setEnabled(true);
    dxTE_DOCUMENTO->setPageVisible(dxTE_RITENUTA, false);
    DBG_FAT->setColumnVisible(DBG_FAT->columnByName(QStringLiteral("DBG_FATRITENUTA")), false);
    DBG_FAT->setColumnVisible(DBG_FAT->columnByName(QStringLiteral("DBG_FATTELAIO")), false);
    // The filter is put back to the plain invoice causals because a contract handed over from
    // outside may have narrowed it. Dati_causale saves and restores it around its own reset when
    // the contract is to stay.
    Filtro_causali = Filtro_causali_fattura;
    Filtro_causali_sql = Filtro_causali_fattura_sql;
    PN_D_UTENTE->clear();
    PN_D_UTENTE->setVisible(false);
    Testata_bloccata(false);
    Testo_stato.clear(); // the causal gives the next number
    Stato_nuovo(DBG_FAT, m_doc->Buffer(), Testo_stato, false);
    Aggiorna_totali();
    m_file->Azzera();
    m_fonti->Azzera();
    m_cliente->Azzera();
    if (completo) {
        Email.CY_EMA_1->setChecked(true);
        // Outside the working year the date comes first.
        if (m_fuoco_azzeramento)
            (Nel_periodo(Oggi()) ? static_cast<QWidget *>(AE_CODCAUSA) : ME_DATA)->setFocus();
    }
}

ui::WorkGrid *TFM_GESFAT::Griglia() const
{
    return DBG_FAT;
}

// Starts an invoice from a workshop job sheet. The sheet is loaded only when the causal was
// accepted and stands in its field; a refused causal leaves the form reset and the sheet out of
// it.
void TFM_GESFAT::Consegna_scheda_officina(int causale, uint32_t scheda)
{
    Azzera_variabili(true);
    if (Dati_causale(causale) && int(AE_CODCAUSA->value()) == causale)
        m_fonti->Carica_dati_officina(scheda);
}

// Applies a causal in two ways. For a new invoice it first resets the form and then, after the
// fields have been enabled or hidden, fills in the causal's defaults. With caricamento it does
// neither: it sets up the fields for the stored invoice and returns before the defaults, which
// would otherwise replace the stored values. False means the form was reset.
bool TFM_GESFAT::Dati_causale(int codice, bool caricamento)
{
    Documento_fattura &m = *m_doc;
    if (!caricamento) {
        // A new invoice starts over under the causal: number and date stay.
        const int numero = int(AE_NUMERO->value());
        const QDate data = ME_DATA->date();
        // No date typed yet: today's year, never a year 0.
        if (!m.RicercaTabella(data.isValid() ? data.year() : Oggi().year())) {
            Azzera_variabili(true);
            return false;
        }
        // A contract handed over from outside stays, with its causal filter.
        const Fonti_gesfat::Contratto_consegnato contratto = m_fonti->Consegnato();
        // The filters are read before the reset, which puts the standard ones back. They are
        // restored only together with a contract handed over.
        const QString filtro = Filtro_causali, filtro_sql = Filtro_causali_sql;
        Azzera_variabili(true);
        Valore_o_vuoto(AE_NUMERO, numero);
        ME_DATA->setDate(data);
        // The reset emptied the header record as well as the control, and Uscita_campo fills
        // testata.data only when the user leaves the date field. Without this line the new invoice
        // would have no date in the record.
        m.testata.data = data;
        if (contratto.passato) {
            m_fonti->Riconsegna(contratto);
            Filtro_causali = filtro;
            Filtro_causali_sql = filtro_sql;
        }
    }
    if (!m.Applica_causale(codice, caricamento)) {
        Azzera_variabili(true);
        return false;
    }
    const Dati_causale_fattura &k = m.causale;
    AE_CODCAUSA->setValue(codice);
    PN_D_CAUSALE->setText(k.descrizione);
    PN_D_SEZIONALE->setText(k.sezionale);
    const bool pagamento = k.Con_pagamento(m_pagamento_nc);
    // Enabled or not, this field is more than a matter of looks: Leggi_testata takes no payment
    // where it is disabled on a changeable invoice, and Mostra_testata shows none. The causal must
    // therefore be applied before either of them runs.
    AE_PAGAMENTO->setEnabled(pagamento);
    BTR_PAGAMENTO->setEnabled(pagamento);
    if (!pagamento) {
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
    }
    AE_ACCONTO->setEnabled(k.Con_acconto());
    if (!k.Con_acconto())
        AE_ACCONTO->clear();
    // The reference invoice belongs to type N and the VAT reference date to type R. For other
    // types the reference number is cleared, so that a number left in a disabled field is not
    // saved.
    AE_NUMRIFFAT->setEnabled(k.tipo == u"N");
    if (k.tipo != u"N")
        AE_NUMRIFFAT->clear();
    ME_DATARIFIVA->setEnabled(k.tipo == u"R");
    PN_FATFOR->setEnabled(k.fattura_fornitore);
    dxTE_DOCUMENTO->setPageVisible(dxTE_RITENUTA, k.ritenuta);
    DBG_FAT->setColumnVisible(DBG_FAT->columnByName(QStringLiteral("DBG_FATRITENUTA")), k.ritenuta);
    DBG_FAT->setColumnVisible(DBG_FAT->columnByName(QStringLiteral("DBG_FATTELAIO")), k.tipi_riga.contains(u'M'));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    CB_DEPUSCITA->setEnabled(depositi);
    m_fonti->Causale(caricamento);
    if (caricamento)
        return true;
    // The causal's deposit, else the user's, else the first.
    if (depositi)
        CB_DEPUSCITA->setCurrentIndex(
            k.deposito > 0 ? k.deposito : std::max(1, Deposito_valido(Sessione_corrente().Deposito_utente)));
    ED_CAUSALE->setText(k.trasporto);
    if (k.commessa > 0) {
        AE_COMMESSA->setValue(k.commessa);
        m.testata.commessa = k.commessa;
        QString commessa;
        Descrizione_commessa(k.commessa, commessa);
        LB_D_COMMESSA->setText(commessa);
    }
    // The withholding data start from the company's record. The two rates are read only if DITTA
    // has the fields and are shown blank when 0; any type other than RT02 selects the first item.
    if (k.ritenuta) {
        Tabella &ditta = m.Tabella_di(QStringLiteral("DITTA"));
        ditta.Refresh();
        ditta.GoTop();
        if (!ditta.Eof()) {
            CB_RA_TIPO->setCurrentIndex(Campo_maiuscolo(ditta, "DI_RA_TIPO") == u"RT02" ? 1 : 0);
            if (ditta.FieldNum("DI_RA_ALQR") > 0)
                Valore_o_vuoto(AE_RA_ALQR, ditta.GetDouble("DI_RA_ALQR"));
            if (ditta.FieldNum("DI_RA_ALQC") > 0)
                Valore_o_vuoto(AE_RA_ALQC, ditta.GetDouble("DI_RA_ALQC"));
            ED_RA_CSPA->setText(Campo_maiuscolo(ditta, "DI_RA_CSPA"));
        }
    }
    if (k.tipo != u"A") {
        ME_DATAINIZIO->clear();
        ED_ORAINIZIO->clear();
    }
    Testo_stato = QStringLiteral(" Inserimento. N° Documento disponibile : ") + QString::number(m.Prossimo_numero());
    Stato_documento(Testo_stato);
    AE_CODCAUSA->setFocus();
    return true;
}

// The header of an invoice that can no longer change: its destination page,
// other data, withholding and receipt shown, not changed.
void TFM_GESFAT::Testata_bloccata(bool bloccata)
{
    for (QWidget *w :
         {CB_BOLLO_VIR->parentWidget(), dxTE_RITENUTA, dxTE_SCONTRINO, ED_DESTINATAR->parentWidget(), BTR_DESTI})
        w->setEnabled(!bloccata);
    // Read-only and not disabled: Carica_dati puts the focus on this field for a locked invoice,
    // and a disabled control could not take it.
    ED_SIGLA->setReadOnly(bloccata);
    ED_RA_CSPA->setReadOnly(bloccata);
}

// Moves the document to the counters of the given year. If the year's record is another than
// before, the form starts over, since what was entered belongs to the former year; number and date
// are kept because the user has just typed them. False means no counters were found and the form
// was emptied.
bool TFM_GESFAT::RicercaTabella(int anno)
{
    Documento_fattura &m = *m_doc;
    const uint32_t prima = m.Record_anno_contatori();
    if (!m.RicercaTabella(anno)) {
        Azzera_variabili(true);
        return false;
    }
    if (m.Record_anno_contatori() != prima) {
        const int numero = int(AE_NUMERO->value());
        const QDate data = ME_DATA->date();
        // The reset normally moves the focus to the causal or the date. Here the user is in the
        // middle of leaving a field, so that move is held back for the length of the call and
        // allowed again right after it.
        m_fuoco_azzeramento = false;
        Azzera_variabili(true);
        m_fuoco_azzeramento = true;
        Valore_o_vuoto(AE_NUMERO, numero);
        ME_DATA->setDate(data);
    }
    return true;
}

// Forgets the applied customer but leaves the account numbers as typed. With testata.mmcc and ssss
// at 0 they no longer agree with the fields, so Puo_entrare_corpo refuses the lines and leaving
// AE_SSSS looks the account up again.
void TFM_GESFAT::Pulisci_cliente()
{
    for (QLineEdit *e : {ED_ESEIVA, ED_DICINT})
        e->clear();
    ME_DICINT->clear();
    ED_CLIENTE->clear();
    for (QLabel *l :
         {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_SCADUTO, LB_D_OLDFATDAINC, PN_D_INDICEPA, LB_D_ESEIVA})
        l->clear();
    Email.Svuota_indirizzi();
    m_doc->cliente = {};
    m_doc->testata.mmcc = m_doc->testata.ssss = 0;
}

// Applies the account on screen at three depths. While an invoice is loading it only shows the
// customer. For a customer changed on a stored invoice it adds the warnings but leaves the
// invoice's price list, payment and discounts alone. For a new invoice it also takes over the
// customer's conditions, in an order that counts: payment before discounts, agent before
// commission, price list last. False means the customer was refused or did not pass the overdue
// check.
bool TFM_GESFAT::Dati_Cliente(bool caricamento)
{
    Documento_fattura &m = *m_doc;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    bool bloccato = false;
    if (!m.Applica_cliente(mmcc, ssss, &bloccato, !caricamento)) {
        Pulisci_cliente();
        if (bloccato) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente"));
            AE_MMCC->clear();
            AE_SSSS->clear();
            AE_SPESECLI->clear();
            if (PN_CLIENTE->isEnabled())
                AE_MMCC->setFocus();
        } else {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
        }
        return false;
    }
    ED_CLIENTE->setText(m.cliente.ragione);
    Mostra_cliente();
    if (caricamento)
        return true;
    // A customer chosen ends on its name.
    const auto fine = [this] {
        if (PN_CLIENTE->isEnabled())
            ED_CLIENTE->setFocus();
        return true;
    };
    Avvisi_cliente();
    if (Caricato)
        return fine();
    Tabella &t = m.Tabella_di(QStringLiteral("CLIENTI"));
    t.Go(m.cliente.record);
    const int listino = t.GetInteger("LISTINO");
    // Price lists count from 1 in the tables and from 0 in the combo box: list 5 selects item 4. A
    // customer with none, or with a number outside 1 to 30, gets the first list.
    CB_LISTINO->setCurrentIndex(listino >= 1 && listino <= 30 ? listino - 1 : 0);
    if (!m.causale.Con_pagamento(m_pagamento_nc)) {
        // A kind without payment terms takes none.
        AE_PAGAMENTO->clear();
        AE_SCONTOPAG->clear();
        LB_D_PAGAMENTO->clear();
        m.testata.pagamento = 0;
        m.maggiorazione_pagamento = 0;
    } else {
        // The customer's terms, else the warehouse's default; on a
        // contract's invoice only terms without instalments.
        Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
        cp.Refresh();
        // Record_valido has to come first, because Senza_rate looks at the record on which the
        // table then stands. The same test serves the customer's terms and the warehouse default,
        // so on a contract's invoice even the default is dropped if it has instalments.
        const auto usabile = [&](int c) {
            return Record_valido(cp, c) && (m_fonti->Num_contratto < 1 || Senza_rate(cp));
        };
        int pagamento = t.GetInteger("COD_PAG");
        if (!usabile(pagamento)) {
            Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
            mag.Refresh();
            mag.GoTop();
            pagamento = mag.Eof() ? 0 : Campo_intero(mag, "CODPAGAME");
        }
        if (usabile(pagamento))
            AE_PAGAMENTO->setValue(pagamento);
        else
            AE_PAGAMENTO->clear();
        Pagamento(false);
    }
    m_file->Cliente();
    // The record is selected again here and after the agent because the calls in between work on
    // the same open tables and may leave CLIENTI elsewhere. Reading on without it could take
    // another customer's discounts.
    t.Go(m.cliente.record);
    Valore_o_vuoto(AE_SCONTO1, t.GetDouble("SCONTO_1"));
    Valore_o_vuoto(AE_SCONTO2, t.GetDouble("SCONTO_2"));
    Valore_o_vuoto(AE_CODAGE, t.GetInteger("COD_AGE"));
    Agente(Mancante::Silenzio);
    t.Go(m.cliente.record);
    // Depends on Agente having run: it clears the code of an agent that no longer exists, and the
    // commission is then 0 instead of being kept for nobody.
    Valore_o_vuoto(AE_PROVAGE, AE_CODAGE->value() > 0 ? t.GetDouble("PROV_AGENT") : 0.0);
    Condizioni_cliente();
    if (!Controllo_scaduto())
        return false;
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (!mag.Eof() && Campo_maiuscolo(mag, "NOTECLIFAT").contains(u'Z') && m.causale.tipo != u"N")
        Informazioni_cliente_fornitore(t, int(m.cliente.record), true, false);
    // Last, the customer's price list offered to the lines.
    m_file->CB_LISTINOChange();
    t.Go(m.cliente.record);
    return fine();
}

// Applies the payment terms in the field. Everything the former terms brought is taken back first,
// so each early exit leaves no terms applied; the typed down payment is lost as well, which is why
// Mostra_testata writes it again afterwards. messaggio decides whether missing terms are reported
// or dropped silently.
void TFM_GESFAT::Pagamento(bool messaggio)
{
    Documento_fattura &m = *m_doc;
    const int c = int(AE_PAGAMENTO->value());
    Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
    cp.Refresh();
    LB_D_PAGAMENTO->clear();
    m.maggiorazione_pagamento = 0;
    m.testata.pagamento = 0;
    AE_ACCONTO->clear();
    // No payment terms: no payment discount, no surcharge, no down payment.
    if (c <= 0) {
        AE_SCONTOPAG->clear();
        AE_ACCONTO->setEnabled(false);
        return;
    }
    // The code is the record number in CONDPAG. The order inside the condition is needed: the
    // number is compared with the record count before Go uses it, and the deleted mark is read
    // once the table is on that record. c is above 0 here, so the conversion to unsigned keeps its
    // value.
    if (uint32_t(c) > cp.RecCount() || (cp.Go(uint32_t(c)), cp.IsDeleted())) {
        AE_PAGAMENTO->clear();
        AE_SCONTOPAG->clear();
        AE_ACCONTO->setEnabled(false);
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
        return;
    }
    m.testata.pagamento = c;
    LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
    Valore_o_vuoto(AE_SCONTOPAG, cp.GetDouble("SCONTO"));
    m.maggiorazione_pagamento = cp.GetDouble("MAGGIORAZI");
    // Terms with a cash instalment of either form leave nothing to pay in advance, so the down
    // payment is closed for them, as it is for a causal that takes none.
    const bool contanti = Rate_contanti(cp, false) || Rate_contanti(cp, true);
    AE_ACCONTO->setEnabled(!contanti && m.causale.Con_acconto());
}

// The rules run on leaving a header field. For the account, payment, job, carrier and agent, the
// value on screen is compared with the one last applied in m.testata, so passing through an
// unchanged field does not repeat lookups or overwrite conditions edited since. Where a lookup
// fails, the matching list is opened or the field is emptied. A return also keeps the later rules
// from acting on a form that was just reset.
void TFM_GESFAT::Uscita_campo(QWidget *w)
{
    Documento_fattura &m = *m_doc;
    if (m_fonti->Uscita_campo(w))
        return;
    if (w == ME_DATA && ME_DATA->date().isValid() && !Caricato) {
        // When this is false the form has already been emptied, so nothing more may be done with
        // the date. The period check comes second because a reset for a new year puts the typed
        // date back.
        if (!RicercaTabella(ME_DATA->date().year()))
            return;
        if (!Data_nel_periodo(ME_DATA))
            return;
        m.testata.data = ME_DATA->date();
    }
    if (w == AE_CODCAUSA && !Caricato) {
        const int c = int(AE_CODCAUSA->value());
        // A causal equal to the one applied is left alone, as applying it again would empty the
        // invoice under way. 0 goes straight to the list; another code is first searched within
        // the current filter.
        if (c == 0 || c != m.causale.codice) {
            // Not an invoice causal: the list.
            QString descrizione;
            if (c > 0 &&
                Cerca_causale(c, descrizione, false, &m.Tabella_di(QStringLiteral("CAUSAMAG")), Filtro_causali,
                              QString()) > 0 &&
                !descrizione.isEmpty())
                Dati_causale(c);
            else
                BTR_CAUSALEClick();
        }
    }
    // Number, date and causal of a stored invoice load it.
    if (Uscita_numero_conto(w, QStringLiteral("FATTURE")))
        return;
    if (w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        if (mmcc == m.testata.mmcc && ssss == m.testata.ssss)
            return;
        // A customer not found opens the list.
        Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
        clienti.Refresh();
        clienti.SetOrder(1);
        // The key is made of the two account numbers, four characters each, so it is eight long
        // under index 1. Both must be above 0: a half-typed account goes to the list without a
        // search.
        if (mmcc > 0 && ssss > 0 && clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
            Dati_Cliente(false);
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == ED_CLIENTE) {
        // The company name typed: the customer of exactly that name, else the list.
        const QString nome = ED_CLIENTE->text().trimmed().toUpper();
        if (!nome.isEmpty() && nome == m.cliente.ragione.trimmed().toUpper())
            return;
        int mmcc = 0, ssss = 0;
        const int r =
            nome.isEmpty() ? 0 : Trova_ragione_sociale(m.Tabella_di(QStringLiteral("CLIENTI")), nome, mmcc, ssss);
        if (r > 0)
            Cliente_scelto(uint32_t(r));
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == AE_PAGAMENTO) {
        // Terms not found, or with instalments on a contract's invoice: the list.
        const int c = int(AE_PAGAMENTO->value());
        if (c != 0 && c == m.testata.pagamento)
            return;
        Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
        cp.Refresh();
        // Found means within the table and not deleted, with the record selected before its mark
        // is read. Senza_rate in the next condition relies on the table still being on that
        // record, and is reached only when the terms were found.
        const bool trovato = c > 0 && uint32_t(c) <= cp.RecCount() && (cp.Go(uint32_t(c)), !cp.IsDeleted());
        if (c != 0 && (!trovato || (m_fonti->Num_contratto > 0 && !Senza_rate(cp))))
            BTR_PAGAMENTOClick();
        else
            Pagamento(true);
        return;
    }
    if (w == ED_CFIDELITY) {
        Carta_fedelta();
        return;
    }
    if (w == AE_COMMESSA || w == ED_ESEIVA) {
        // Leaving the job or exemption field without typing does nothing, even if the value on
        // screen is one the tables no longer know, such as that of a stored invoice.
        if (!keys().changed(w))
            return;
        keys().clearChanged(w);
    }
    if (w == AE_COMMESSA) {
        if (int(AE_COMMESSA->value()) != m.testata.commessa)
            Commessa(false);
        return;
    }
    if (w == AE_CODVET) {
        const int codice = int(AE_CODVET->value());
        if (codice != m.testata.codvet) {
            Controlli_vettore v = Vettore();
            if (!v.Applica(m.Tabella_di(QStringLiteral("VETTORI")), !Caricato)) {
                BTR_VETTOREClick();
            } else if (codice == 0 && !Caricato) {
                // No carrier: a new invoice's pick-up is stamped all the same.
                v.data_ritiro->setDate(Oggi());
                v.ora_ritiro->setText(Adesso().time().toString(QStringLiteral("h:mm")));
            }
        }
        // Read from the control again instead of using codice, because the carrier's rules or the
        // list may have put another code there.
        m.testata.codvet = int(AE_CODVET->value());
        return;
    }
    if (w == ED_ESEIVA) {
        const QString codice = ED_ESEIVA->text().trimmed().toUpper();
        ED_ESEIVA->setText(codice);
        LB_D_ESEIVA->clear();
        if (codice.isEmpty())
            return;
        // Two attempts: an exact search without a window, then the same request with the list
        // open. If nothing comes of the second either, the field is emptied, so a code that was
        // never found does not stay in the header.
        Codice_cercato esenzione = Esenzione_cercata(codice, false);
        bool trovata = Cerca_codice_iva(esenzione) > 0;
        if (!trovata) {
            esenzione.lista = true;
            trovata = Cerca_codice_iva(esenzione) > 0;
        }
        if (trovata) {
            ED_ESEIVA->setText(esenzione.codice_trovato);
            LB_D_ESEIVA->setText(esenzione.descrizione);
        } else {
            ED_ESEIVA->clear();
        }
        return;
    }
    // The agent looked up only when the code is another.
    if (w == AE_CODAGE && int(AE_CODAGE->value()) != m.testata.codage)
        Agente(Mancante::Lista);
}

// The agent of AE_CODAGE; one missing is dropped silently, with a message
// or by the list.
void TFM_GESFAT::Agente(Mancante modo)
{
    // An agent's code is its record number in AGENTI. A code of 0 is no error: it clears the name
    // and is stored as no agent.
    const int c = int(AE_CODAGE->value());
    Tabella &a = m_doc->Tabella_di(QStringLiteral("AGENTI"));
    a.Refresh();
    LB_D_AGENTE->clear();
    if (c > 0 && uint32_t(c) <= a.RecCount() && (a.Go(uint32_t(c)), !a.IsDeleted())) {
        LB_D_AGENTE->setText(a.GetTrimString("NOMINATIVO"));
    } else if (c > 0 && modo == Mancante::Lista) {
        // The list takes over from here, so testata.codage is not written on this path; the line
        // at the end is reached when the agent was found, dropped or absent.
        BTR_AGENTEClick();
        return;
    } else if (c > 0) {
        AE_CODAGE->clear();
        if (modo == Mancante::Messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
    }
    m_doc->testata.codage = int(AE_CODAGE->value());
}

// Copies the screen into the header record before the totals are worked out. It is the counterpart
// of Mostra_testata, and a field added to one belongs in the other. For a loaded invoice number
// and date are left out, since they identify the stored document. The customer is not read either:
// it enters the record only when it is applied.
void TFM_GESFAT::Leggi_testata()
{
    Testata_fattura &t = m_doc->testata;
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
        t.data_digitata = ME_DATA->dateText();
    }
    t.sigla = ED_SIGLA->text().trimmed();
    t.rifbolle = ED_RIFBOLLE->text().trimmed();
    t.commessa = int(AE_COMMESSA->value());
    // A document that can no longer change shows its deposit, payment and
    // down payment locked: still its own.
    const bool fisso = m_doc->Sola_lettura();
    // A disabled deposit list has two meanings: on a changeable invoice deposits are not managed
    // and 0 is stored, on a locked one the field is merely closed and its value still counts. The
    // down payment below follows the same rule.
    t.deposito = CB_DEPUSCITA->isEnabled() || fisso ? CB_DEPUSCITA->currentIndex() : 0;
    // The payment terms applied (a code typed over them and never
    // confirmed is the save's to refuse); none where the causal takes none.
    if (!AE_PAGAMENTO->isEnabled() && !fisso)
        t.pagamento = 0;
    Leggi_dati_documento(t);
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    // The payment discount counts only with payment terms, so t.pagamento has to be settled before
    // this line.
    t.scontopag = t.pagamento > 0 ? AE_SCONTOPAG->value() : 0.0;
    t.acconto = AE_ACCONTO->isEnabled() || fisso ? AE_ACCONTO->value() : 0.0;
    t.spesecli = AE_SPESECLI->value();
    t.numriffat = int(AE_NUMRIFFAT->value());
    t.datarifiva = ME_DATARIFIVA->date();
    Leggi_altri_dati(Altri_dati_di(t));
    t.bollo_vir = CB_BOLLO_VIR->currentIndex();
    t.bollo_imp = AE_BOLLO_IMP->value();
    t.ra_tipo = CB_RA_TIPO->currentIndex() == 1 ? QStringLiteral("RT02") : QStringLiteral("RT01");
    t.ra_alqr = AE_RA_ALQR->value();
    t.ra_alqc = AE_RA_ALQC->value();
    t.ra_cspa = ED_RA_CSPA->text().trimmed().toUpper();
    t.nfatfor = ED_NFATFOR->text().trimmed();
    t.dfatfor = ME_DFATFOR->date();
    t.idsdi = ED_IDSDI->text().trimmed();
    t.sc_matrico = ED_SC_MATRICO->text().trimmed().toUpper();
    t.sc_numero = ED_SC_NUMERO->text().trimmed();
    t.sc_data = ME_SC_DATA->date();
    Leggi_trasporto(t);
    Vettore().Leggi(t.codvet, t.vettore, t.vet_indir, t.vet_local, t.vet_provi, t.vet_cap, t.dataritiro, t.oraritiro);
    t.porto = CB_PORTO->currentText().trimmed();
    t.aspetto = CB_ASPETTO->currentText().trimmed();
}

// Shows the stored header. The customer is applied first because that fills fields of its own,
// which the stored values then overwrite. The causal must already be applied: several choices here
// depend on which fields it enabled.
void TFM_GESFAT::Mostra_testata()
{
    const Testata_fattura &t = m_doc->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    AE_CODCAUSA->setValue(t.causale);
    AE_MMCC->setValue(t.mmcc);
    AE_SSSS->setValue(t.ssss);
    Dati_Cliente(true);
    ED_SIGLA->setText(t.sigla);
    ED_RIFBOLLE->setText(t.rifbolle);
    Valore_o_vuoto(AE_COMMESSA, t.commessa);
    CB_DEPUSCITA->setCurrentIndex(t.deposito);
    ED_RIFEORD->setText(t.rifeord);
    // Kinds without terms show none, whatever was stored.
    if (AE_PAGAMENTO->isEnabled())
        AE_PAGAMENTO->setValue(t.pagamento);
    else
        AE_PAGAMENTO->clear();
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    Valore_o_vuoto(AE_SCONTO1, t.sconto1);
    Valore_o_vuoto(AE_SCONTO2, t.sconto2);
    Valore_o_vuoto(AE_SCONTOPAG, t.scontopag);
    Valore_o_vuoto(AE_ACCONTO, t.acconto);
    Valore_o_vuoto(AE_SPESECLI, t.spesecli);
    Valore_o_vuoto(AE_CODAGE, t.codage);
    Valore_o_vuoto(AE_PROVAGE, t.provage);
    AE_NUMRIFFAT->setValue(t.numriffat);
    ME_DATARIFIVA->setDate(t.datarifiva);
    Mostra_esenzione(t.eseiva, false);
    ED_DICINT->setText(t.dicint_protocollo);
    ME_DICINT->setDate(t.dicint_data);
    ED_NOTE->setText(t.note);
    ED_REFERENTE->setText(t.referente);
    Mostra_altri_dati(t);
    CB_BOLLO_VIR->setCurrentIndex(t.bollo_vir == 1 ? 1 : 0);
    AE_BOLLO_IMP->setValue(t.bollo_imp);
    CB_RA_TIPO->setCurrentIndex(t.ra_tipo == u"RT01" ? 0 : 1);
    AE_RA_ALQR->setValue(t.ra_alqr);
    AE_RA_ALQC->setValue(t.ra_alqc);
    ED_RA_CSPA->setText(t.ra_cspa);
    ED_NFATFOR->setText(t.nfatfor);
    ME_DFATFOR->setDate(t.dfatfor);
    ED_IDSDI->setText(t.idsdi);
    ED_SC_MATRICO->setText(t.sc_matrico);
    ED_SC_NUMERO->setText(t.sc_numero);
    ME_SC_DATA->setDate(t.sc_data);
    ED_DESTINATAR->setText(t.destinatar);
    ED_CONS_INDIR->setText(t.cons_indir);
    ED_CONS_LOCAL->setText(t.cons_local);
    ED_CAUSALE->setText(t.causale_trasporto);
    ME_DATAINIZIO->setDate(t.datainizio);
    ED_ORAINIZIO->setText(t.orainizio);
    Valore_o_vuoto(AE_COLLI, t.colli);
    Valore_o_vuoto(AE_PESO, t.peso);
    Vettore().Mostra(t.codvet, t.vettore, t.vet_indir, t.vet_local, t.vet_provi, t.vet_cap, t.dataritiro, t.oraritiro);
    CB_PORTO->setCurrentText(t.porto);
    CB_ASPETTO->setCurrentText(t.aspetto);
    QString commessa;
    if (!Descrizione_commessa(t.commessa, commessa) && t.commessa != 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
    LB_D_COMMESSA->setText(commessa);
    // The label shows the first five characters of the identifier; the whole of it stays in the
    // header record, where the double click reads it.
    PN_D_FILE_PA->setText(t.file_pa.left(5));
    if (AE_PAGAMENTO->isEnabled()) {
        // The stored invoice keeps its own payment discount, and the code of
        // terms gone since (not applied: leaving the field looks it up).
        const int pagamento = t.pagamento;
        // Copies are needed: t refers to the same header that Pagamento changes, and it sets
        // testata.pagamento to 0 when the terms are gone. It also replaces the discount on screen
        // with that of the terms, so a stored discount of 3 would turn into the 2 now found in the
        // table.
        const double scontopag = t.scontopag;
        Pagamento(true);
        Valore_o_vuoto(AE_SCONTOPAG, scontopag);
        if (pagamento != 0 && AE_PAGAMENTO->text().trimmed().isEmpty())
            AE_PAGAMENTO->setValue(pagamento);
    }
    // A split-payment invoice is loaded with no down payment to type.
    if (t.iva17ter == 1)
        AE_ACCONTO->setEnabled(false);
    if (t.codage > 0)
        Agente(Mancante::Messaggio);
    // Written a second time because Pagamento has emptied the field since. The condition leaves
    // out the causals without a down payment and the split-payment invoices closed just above.
    if (m_doc->causale.Con_acconto() && AE_ACCONTO->isEnabled())
        Valore_o_vuoto(AE_ACCONTO, t.acconto);
}

// Clears the identifier of the XML file so that a new one can be assigned. It applies to a stored
// invoice that has one, and asks for the password before the question; 1 is the first button. The
// invoice is then loaded again, so that the screen and the header record agree with the table.
void TFM_GESFAT::PN_D_FILE_PADblClick()
{
    Documento_fattura &m = *m_doc;
    const QString sigla = m.testata.file_pa.trimmed();
    if (!m.Caricato() || sigla.isEmpty())
        return;
    if (!Password_operazione())
        return;
    if (Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCODICE IDENTIFICATIVO XML GIA' ASSEGNATO: ") + sigla +
                               QStringLiteral("\n\nE' POSSIBILE AZZERARE UNA SIGLA ED ASSEGNARNE UNA NUOVA\nNEI "
                                              "SEGUENTI CASI :\n\n  REINOLTRO DI UN DOCUMENTO MODIFICATO, "
                                              "PRECEDENTEMENTE\n  SCARTATO DAL SISTEMA SDI\n\nCOSA FARE ?"),
                           QStringLiteral(" Documento "),
                           {QStringLiteral("Azzera la Sigla XML"), QStringLiteral("Annulla")}) != 1)
        return;
    // Kept aside because the reset below makes m_doc forget which invoice it was on.
    const uint32_t record = m.Record_fattura();
    if (Azzera_sigla_xml(m.Tabella_di(QStringLiteral("FATTURE")), record)) {
        Azzera_variabili(true);
        Carica_dati(record);
    }
}

// Loads a stored invoice. The causal comes first because it enables the fields, then the header,
// then the sources and loadings tied to the invoice, then the locks, and the grid gets its lines
// only near the end, when nothing changes the buffer any more. If one of the parts cannot be
// loaded the form goes back to a new invoice and false is returned.
bool TFM_GESFAT::Carica_dati(uint32_t record)
{
    DBG_FAT->attachTable(nullptr);
    Azzera_variabili(true);
    // Repeated on purpose: Azzera_variabili ends by preparing the grid and the buffer for a new
    // invoice, and the grid must be off the buffer while the stored lines are read into it.
    DBG_FAT->attachTable(nullptr);
    TB_TASTI->setEnabled(false);
    if (!m_doc->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    // Raised before the header is shown, because other methods decide by it: Uscita_campo no
    // longer looks up date and causal, Leggi_testata leaves number and date alone, and
    // Dati_Cliente keeps the invoice's own conditions.
    Caricato = true;
    Documento_fattura &m = *m_doc;
    Dati_causale(m.causale.codice, true);
    Mostra_testata();
    if (!m_fonti->Carica() || !m_caricamenti->Caricato()) {
        Azzera_variabili(true);
        return false;
    }
    const bool sola_lettura = m.Sola_lettura();
    const QString bloccato = Testo_documento_bloccato(m.testata.inviata, m.Contabilizzato(), m.Incassato());
    if (!bloccato.isEmpty())
        Mostra_messaggio(bloccato);
    // Number, date and causal identify the stored invoice and stay closed even when the rest can
    // be changed. The next reset enables them again.
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    AE_CODCAUSA->setEnabled(false);
    // The administrator may change the customer unless a job sheet, coupon,
    // contract or trade-in purchase is tied to it.
    PN_CLIENTE->setEnabled(Sessione_corrente().Amministratore && !sola_lettura && m.testata.n_lavoffic == 0 &&
                           m.testata.ncontra == 0 && m_fonti->Numero_usato == 0);
    ED_CFIDELITY->setEnabled(PN_CLIENTE->isEnabled()); // the card names the customer
    for (QWidget *w :
         std::initializer_list<QWidget *>{AE_PAGAMENTO, BTR_PAGAMENTO, AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG,
                                          AE_SPESECLI, CB_LISTINO, CB_DEPUSCITA, AE_CODAGE, AE_PROVAGE})
        if (sola_lettura)
            w->setEnabled(false);
    if (sola_lettura)
        AE_ACCONTO->setEnabled(false);
    Testata_bloccata(sola_lettura);
    m_cliente->Pulsanti_caricato();
    // The user who saved it.
    QString utente;
    Codice_utente_da_indice(m.testata.operatore, utente);
    PN_D_UTENTE->setText(utente.trimmed());
    PN_D_UTENTE->setVisible(!PN_D_UTENTE->text().isEmpty());
    TB_RISTAMPA->setVisible(true);
    DBG_FAT->attachTable(&m.Buffer());
    const QString quando = QString::number(m.testata.numero) + QStringLiteral(" del ") + Data_testo(m.testata.data);
    Testo_stato = sola_lettura ? QStringLiteral(" NON MODIFICABILE - Documento n° ") + quando
                               : QStringLiteral(" Modifica Documento n° ") + quando;
    if (m.Bloccato_altrove())
        Testo_stato += QStringLiteral(" (in uso da altro utente)");
    Stato_documento(Testo_stato);
    TB_TASTI->setEnabled(true);
    Aggiorna_totali();
    m_file->Carica();
    if (sola_lettura)
        ED_SIGLA->setFocus();
    else
        ED_RIFBOLLE->setFocus();
    return true;
}

// Shows the running totals kept by m_doc while lines change; nothing is added up again here. The
// commission is the exception: it is worked out from the agent, discounts and rate on screen, so
// it follows them before they are read into the header.
void TFM_GESFAT::Aggiorna_totali()
{
    const Progressivi_righe &p = m_doc->progressivi;
    LB_D_VTOTALE->setText(importoFattura(p.merce));
    LB_D_VSPESE->setText(importoFattura(p.spese));
    LB_D_VTOTQTA->setText(quantita(p.quantita, 3));
    LB_D_MCUBI->setText(quantita(p.metri_cubi, 3));
    LB_D_PCOLLI->setText(quantita(p.peso_colli, 3));
    LB_D_VTOTPUN->setText(quantita(p.punti, 4));
    LB_D_COSTOTRA->setText(m_doc->costo_trasporto != 0 ? importoFattura(m_doc->costo_trasporto) : QString());
    LB_D_TOTPRO->setText(
        importoFattura(Provvigione_progressivi(p, int(AE_CODAGE->value()), AE_SCONTO1->value(), AE_SCONTO2->value(),
                                               AE_SCONTOPAG->value(), AE_PROVAGE->value())));
}

void TFM_GESFAT::Colonne_imballi()
{
    const Documento_fattura &m = *m_doc;
    const auto colonna = [this](const char *campo) {
        return DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(campo));
    };
    // The packaging bands only where returnable packaging is managed.
    for (const char *campo : {"IMBVUO_1", "IMBVUO_D_1", "IMBVUO_2", "IMBVUO_D_2"})
        DBG_FAT->setColumnVisible(colonna(campo), m.imballi);
    // A quantity that the settings derive is not shown, while its packaging code still is: with
    // packaging managed and qta_imballo1 set, band A shows code and description without the
    // quantity.
    DBG_FAT->setColumnVisible(colonna("QTAIMBVUO1"), m.imballi && !m.qta_imballo1);
    DBG_FAT->setColumnVisible(colonna("QTAIMBVUO2"), m.imballi && !m.qta_imballo2);
}

// Decides whether the lines may be entered and, if so, prepares them. After the checks it settles
// what depends on causal and customer together, the packaging and contribution columns, and passes
// on the header values the new lines need. It runs at each entry, so a header changed in between
// takes effect for the lines typed afterwards.
bool TFM_GESFAT::Puo_entrare_corpo()
{
    Documento_fattura &m = *m_doc;
    if (!Causale_applicata(m.causale.codice, AE_CODCAUSA))
        return false;
    if (!m_fonti->Puo_entrare_corpo())
        return false;
    // The account on screen must be the one applied. If the user applied 10/25 and then typed 26
    // without confirming it, testata still holds 25 and the lines stay closed; otherwise they
    // would be priced for one customer and shown under another.
    if (AE_MMCC->value() <= 0 || AE_SSSS->value() <= 0 || int(AE_MMCC->value()) != m.testata.mmcc ||
        int(AE_SSSS->value()) != m.testata.ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio del "
                                        "documento"));
        if (PN_CLIENTE->isEnabled())
            Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    // Packaging by the causal and the customer; its columns with it.
    m.imballi = m.Imballi_documento(m_imballi_attivi, m_imballi_tutti);
    Colonne_imballi();
    // The contribution column only where the causal and the customer take it
    // (the unit contribution is 0 without a price or a VAT code).
    DBG_FAT->setColumnVisible(DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPOECO")),
                              m.cliente.ecocontributo && !m.causale.tipo.isEmpty() &&
                                  QStringLiteral("FADHLN").contains(m.causale.tipo) &&
                                  m.Ecocontributo_unitario(m.Magazzino()) > 0);
    // The header prices the new lines.
    m.testata.listino = CB_LISTINO->currentIndex() + 1;
    // These few values are copied now because the lines use them as they are typed. The rest of
    // the header waits for Leggi_testata.
    m.testata.codage = int(AE_CODAGE->value());
    m.testata.sigla = ED_SIGLA->text().trimmed();
    m.testata.cons_indir = ED_CONS_INDIR->text().trimmed();
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

// The control a page shown gets the focus on.
QWidget *TFM_GESFAT::Primo_campo(QWidget *pagina) const
{
    if (pagina == TS_DATI)
        return ED_SIGLA;
    if (pagina == Email.TS_EMAIL)
        return Email.ED_EMAIL[0];
    // Tested because m_comandi is created near the end of the constructor, and a page may be shown
    // and ask for its first field before that.
    if (m_comandi && pagina == m_comandi->dxTS_GRUPPI)
        return m_comandi->DTL_GRUPPI;
    return nullptr;
}

// Judges a typed cell before it is written. True accepts valore, which may have been rewritten on
// the way, for example into the code chosen from a list; false leaves the cell as it was. Branches
// that call into the document or a list return to record r afterwards, since those calls can move
// the buffer. What follows from an accepted value is left to Dopo_scrittura.
bool TFM_GESFAT::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Documento_fattura &m = *m_doc;
    Tabella &b = m.Buffer();
    b.Go(r);
    auto rifiuta = [](const QString &t) {
        Mostra_messaggio(t);
        return false;
    };
    // A colour or size item counts by its first two characters.
    if (campo == u"COLORE" || campo == u"TAGLIA")
        valore = QString::number(Numero_voce_colore_taglia(valore));
    // Converted once for the numeric columns. For text columns the result has no meaning, and
    // their branches do not use it.
    const double v = Stringa_in_numero(valore);
    if (campo == u"TIPO") {
        Controlla_tipo_riga(valore, m.causale.tipi_riga, m.causale.tipo_riga);
        if (valore != b.GetTrimString("TIPO").toUpper())
            m.Azzera_riga(); // another kind starts the line anew
        return true;
    }
    if (campo == u"ARTICOLO") {
        valore = valore.trimmed().toUpper();
        if (valore.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Inserire il codice"));
        // Special line codes are accepted as typed: they have no item in the archives, and the
        // search below would only open a list for them.
        if (m.Riga_speciale_digitata(valore))
            return true;
        // The code's item, its list when not found (nothing chosen: abort).
        QString tipo = b.GetTrimString("TIPO").toUpper();
        // tipo is passed by reference and may come back changed, when the code was found among the
        // items of another kind. That is why the comparison further down looks at both code and
        // kind.
        const Voce_riga_cercata voce = Cerca_voce_riga(tipo, valore, false);
        b.Go(r);
        if (voce.codice.isEmpty())
            return false;
        valore = voce.codice;
        // The customer's questions before the code is taken: No leaves the line.
        const bool ammesso = m.Articolo_ammesso(tipo, valore);
        b.Go(r);
        if (!ammesso)
            return false;
        // Another code or kind starts the line anew in its kind.
        if (valore != b.GetTrimString("ARTICOLO").toUpper() || tipo != b.GetTrimString("TIPO").toUpper())
            m.Azzera_riga();
        // Written after Azzera_riga, which starts the line anew. The code itself is not written
        // here: the grid does that with valore once the check has returned true.
        b.ReplaceString("TIPO", tipo);
        b.Commit();
        m_altri_scelti = voce.altri;
        return true;
    }
    if (campo == u"DESC")
        return Controlla_descrizione(r, valore);
    if (campo == u"TELAIO")
        return Controlla_telaio(r, valore);
    if (campo == u"UM") {
        const bool ok = Controlla_unita_omaggio(
            b, m.Tabella_di(QStringLiteral("TAB_MAG")),
            [&m] {
                // The gift's VAT goes to the cost account with goods accounts only.
                Tabella &agg = m.Tabella_di(QStringLiteral("TAB_AGG"));
                agg.Refresh();
                const Conto_aggancio costo = Conto_tabella_aggancio(agg, "TA_MMCCCOS", "TA_SSSSCOS");
                return !m.causale.merci || (costo.mmcc > 0 && costo.ssss > 0);
            },
            valore);
        b.Go(r);
        return ok;
    }
    if (campo == u"IVA") {
        const bool ok =
            Controlla_iva_riga_vendita({.tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA")),
                                        .tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG")),
                                        .tipo = b.GetTrimString("TIPO").toUpper(),
                                        .split_cliente = m.cliente.split_payment == 1,
                                        .usato = m.causale.vendita_usato,
                                        .margine_vietato = !m.causale.vendita_usato && m.causale.aggiorna_totali},
                                       valore);
        b.Go(r);
        return ok;
    }
    // From here on the cells are mostly figures. The rules common to the value columns, such as
    // whole quantities and confirmed price changes, come first; the branches below add what is
    // particular to one column.
    if (!Controlla_colonna_valori(b, campo, v, {m_quantita_intere, m_modifica_prezzi}))
        return false;
    if (campo == u"QTA") {
        if (v < 0)
            return rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà negativa"));
        // The article's stock; its weight and packages go to the line.
        m_colli_riga = m_peso_riga = 0;
        // Packages and weight are results handed back through the two members, which
        // Dopo_scrittura writes to the line if the quantity is accepted. Deposit 0 is passed when
        // deposits are not managed.
        const bool ok = m.Disponibilita_riga(v, Data_testo(ME_DATA->date()), Controllo_giacenza,
                                             CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0, m_colli_riga,
                                             m_peso_riga);
        b.Go(r);
        return ok;
    }
    if (campo == u"IMPORTO") {
        m_prezzo_prima = b.GetDouble("PREZZO");
        // A typed amount can change price and discounts, so all five figures are noted before
        // Importo_digitato touches the line. If the user then refuses the new price they are put
        // back together; restoring the price alone would leave a line whose amount does not follow
        // from it.
        const char *campi[] = {"IMPORTO", "PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST"};
        double prima[std::size(campi)];
        for (size_t i = 0; i < std::size(campi); ++i)
            prima[i] = b.GetDouble(campi[i]);
        bool ok = m.Importo_digitato(v, [&] {
            return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nL'importo selezionato è da ritenersi IVATO ?"),
                                   QStringLiteral(" Modifica Importo "), 292) == Si;
        });
        b.Go(r);
        // A price the amount changed is confirmed as a typed one; No leaves
        // the line as it was.
        if (ok && !Conferma_variazione_prezzo(m_modifica_prezzi, m_prezzo_prima, b.GetDouble("PREZZO"))) {
            b.Go(r);
            for (size_t i = 0; i < std::size(campi); ++i)
                b.ReplaceDouble(campi[i], prima[i]);
            b.Commit();
            ok = false;
        }
        if (ok) {
            b.Go(r);
            // The cell gets the amount now in the line, rounded to two decimals, and not the
            // figure typed: the two can differ, for instance when the user answered that the
            // amount included VAT.
            valore = Arrotonda_testo(2, b.GetDouble("IMPORTO"));
        }
        return ok;
    }
    if (campo == u"GARANZIA" || campo == u"RITENUTA") {
        // The column holds "S" or nothing. A wrong letter is reported and then accepted as blank,
        // so the user is not held in the cell, but a former "S" is lost too.
        valore = valore.trimmed().toUpper();
        if (!valore.isEmpty() && valore != u"S") {
            Mostra_messaggio(campo == u"GARANZIA"
                                 ? QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare la garanzia.")
                                 : QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare su calcolo "
                                                  "Ritenuta."));
            valore.clear();
        }
        return true;
    }
    if (campo == u"IMPOECO" && v < 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un importo minore di zero"));
    if (campo == u"IMBVUO_1" || campo == u"IMBVUO_2")
        return Controlla_imballo(valore);
    if (campo == u"SSSS_MERCI")
        return Controlla_conto(valore);
    return true;
}

Voce_riga_cercata TFM_GESFAT::Cerca_voce_riga(QString &tipo, const QString &testo, bool per_descrizione)
{
    Documento_fattura &m = *m_doc;
    return Cerca_voce_riga_documento(m, tipo, testo, per_descrizione, m.causale.tipi_riga, m.causale.tipo_riga,
                                     Modo_ricerca_articolo, CB_LISTINO->currentIndex() + 1,
                                     CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0);
}

// Handles a description in two situations. On a line without code it is a search text, and the
// item found takes over the line. On a line with code it is plain text and accepted as typed,
// except that an empty one on certain special lines opens their list of comments.
bool TFM_GESFAT::Controlla_descrizione(uint32_t r, QString &valore)
{
    Documento_fattura &m = *m_doc;
    Tabella &b = m.Buffer();
    const QString cercata = valore.trimmed().toUpper();
    const QString codice = b.GetTrimString("ARTICOLO");
    if (codice.isEmpty()) {
        // A line without code: its item sought by the description.
        QString tipo = b.GetTrimString("TIPO").toUpper();
        const Voce_riga_cercata voce = Cerca_voce_riga(tipo, cercata, true);
        b.Go(r);
        if (voce.codice.isEmpty() || !m.Articolo_ammesso(tipo, voce.codice))
            return false;
        b.Go(r);
        m.Azzera_riga();
        b.ReplaceString("TIPO", tipo);
        // The code is written here because the cell being checked is the description; the grid
        // will write only that one. m_da_descrizione then tells Dopo_scrittura to fetch the
        // article's data as if the code had been typed.
        b.ReplaceString("ARTICOLO", voce.codice);
        b.Commit();
        m_altri_scelti = voce.altri;
        m_da_descrizione = true;
        return true;
    }
    // An empty description of a special line: its comments' list.
    const QString speciale = Codice_riga_speciale(codice);
    if (!cercata.isEmpty() || !QStringList{".1", ".2", ".3", ".5"}.contains(speciale))
        return true;
    const auto iva = [&m](QString &aliquota) {
        Codice_iva_riga(m.Tabella_di(QStringLiteral("TAB_IVA")), m.cliente.split_payment, m.cliente.iva_agevolata,
                        aliquota);
    };
    const bool scelto = Commento_riga_speciale(
        b, iva, [this](const QString &t) { Nota_riga(t); }, valore);
    b.Go(r);
    return scelto;
}

// The frame typed on a vehicle line, refused with its reason; then the
// list of the frames available to the causal.
bool TFM_GESFAT::Controlla_telaio(uint32_t r, QString &valore)
{
    // The context tells the shared frame search which frames this document may take: the causal's
    // type, its effect on stock, whether it sells used vehicles, and the customer. All of it is
    // read from the applied header, not from the controls.
    Documento_fattura &m = *m_doc;
    Tabella &b = m.Buffer();
    Tabella &tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &mezzitel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    Contesto_riga_movimento c;
    c.tipo = m.causale.tipo;
    c.cli_for = QStringLiteral("C");
    c.segno = m.causale.giacenza;
    c.usato = m.causale.vendita_usato;
    c.agg_tf = m.causale.aggiorna_totali;
    c.mmcc = m.testata.mmcc;
    c.ssss = m.testata.ssss;
    Impostazioni_usato(c, m.Tabella_di(QStringLiteral("TAB_MAG")));
    Telaio_scelto t;
    if (!Scegli_telaio_documento(m, c, r, valore, t))
        return false;
    // The frame brings its own VAT code, which is adapted to the customer's split payment and
    // reduced rate before it reaches the line.
    Codice_iva_riga(tab_iva, m.cliente.split_payment, m.cliente.iva_agevolata, t.iva);
    mezzitel.Go(t.record);
    // The plate is read only if MEZZITEL has the field, and is empty otherwise. It is written even
    // when empty, so the plate of a frame chosen earlier does not remain on the line.
    const QString targa = mezzitel.FieldNum("TARGA") > 0 ? mezzitel.GetTrimString("TARGA") : QString();
    b.Go(r);
    Scrivi_telaio_riga(b, t);
    b.ReplaceString("TARGA", targa);
    b.Commit();
    valore = t.telaio;
    return true;
}

// A descriptive line (".3") after the lines.
void TFM_GESFAT::Nota_riga(const QString &testo)
{
    // The line is added to the document only; the grid learns of it through the flag, which makes
    // Dopo_scrittura reload once the cell is finished.
    Nuova_riga_fattura nota;
    nota.tipo = QStringLiteral("V");
    nota.articolo = QStringLiteral(".3");
    nota.desc = testo;
    m_doc->Aggiungi_riga(nota);
    m_righe_aggiunte = true;
}

// Works out the totals of the whole document and shows them in a window. The header is read first
// because the calculation uses the record and not the controls. The buttons are disabled
// meanwhile, which also stops F4 and F10 on the lines, and are enabled again after the window has
// been opened.
void TFM_GESFAT::Totale_documento()
{
    if (!Righe_per_totale())
        return;
    Documento_fattura &m = *m_doc;
    Leggi_testata();
    TB_TASTI->setEnabled(false);
    const QString pannello = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // Held in an optional so that the hourglass can be ended before the end of the method: the
    // warnings still appear under it, the totals window does not.
    std::optional<Clessidra> clessidra(std::in_place);
    const Totali_fattura t = m.Totale_documento();
    for (const QString &a : t.avvisi)
        Mostra_messaggio(a);
    clessidra.reset();
    SB_INFO->setPanelText(0, Testo_stato);
    SB_INFO->setPanelText(1, pannello);
    Riepilogo_totali righe;
    for (const Riga_totale &r : t.righe)
        righe.riga(r.testo, r.testo.isEmpty() ? 0 : r.importo, r.segno);
    // A row without text is passed with amount 0, whatever its figure, so it can act as a
    // separator without showing a number nobody could attribute.
    Apri_riepilogo_totali(righe);
    TB_TASTI->setEnabled(true);
    Aggiorna_totali();
}

bool TFM_GESFAT::formShow()
{
    if (!DocumentForm::formShow())
        return false;
    // A record number set before the form is shown loads that invoice at once. It is done after
    // the base form has opened successfully, because Carica_dati needs the tables and options
    // ready; 0 opens the form on a new invoice.
    if (Rec_da_caricare > 0)
        Carica_dati(Rec_da_caricare);
    return true;
}

} // namespace vorn
