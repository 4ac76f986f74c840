/*
 * Runs the job-sheet window of the workshop: it builds the header, vehicle, other-data,
 * labour-time and line pages and moves their values to and from the Scheda_lavoro object m_sch. A
 * sheet starts in Azzera_variabili or comes in through Carica_dati, both of which take its causal
 * through Dati_causale. Leggi_testata copies the widgets into testata before lines are entered,
 * totals worked out or a save made. TB_CONFClick saves, prints, resets and may pass the saved
 * record to another document. Caricato tells a stored sheet from a new one, and the toolbar is
 * disabled while a sheet loads or the total is shown.
 */
#include "workshop/u_gesoff.h"

#include "workshop/righe_tagliando.h"
#include "workshop/strumenti_officina.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/officina/scheda_lavoro.h"
#include "lib/ordini/stampa_ordini.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

#include <utility>

#include <functional>

#include <cmath>

namespace vorn {

TFM_GESOFF *FM_GESOFF = nullptr;

namespace {

// The entries of CB_T_LAV, which Crea_pagine puts after one blank entry. Their order must stay
// that of Lettere_lavoro_scheda, because the letter is worked out from the position and not from
// the text shown.
const QStringList Tipi_lavoro_scheda{QStringLiteral("T - Tagliando"),      QStringLiteral("G - Garanzia"),
                                     QStringLiteral("R - Riparazione"),    QStringLiteral("M - Messa su strada"),
                                     QStringLiteral("U - Gestione usato"), QStringLiteral("P - Preventivo"),
                                     QStringLiteral("A - Altro")};
// One letter per entry of Tipi_lavoro_scheda, in the same order. Combo position n stands for
// letter n - 1: "M - Messa su strada" is position 4, and mid(3, 1) gives "M". Position 0 is the
// blank entry and is stored as an empty t_lav.
const QString Lettere_lavoro_scheda = QStringLiteral("TGRMUPA");
// The line grid's fields by position.
const QStringList kColonne_scheda{QStringLiteral("TIPO"),    QStringLiteral("ARTICOLO"), QStringLiteral("DESC"),
                                  QStringLiteral("UM"),      QStringLiteral("IVA"),      QStringLiteral("QTA"),
                                  QStringLiteral("PREZZO"),  QStringLiteral("IMPORTO"),  QStringLiteral("GARANZIA"),
                                  QStringLiteral("SCONTO1"), QStringLiteral("SCONTO2"),  QStringLiteral("SCONTOLIST"),
                                  QStringLiteral("ORE")};

// The position of an item here, counted from 1, is the number under which its marks go into
// lavori_check and into the widget names. Moving or inserting an entry would put the marks of
// sheets already stored under other items.
const char *const Voci_lavori_scheda[15] = {
    "Olio",        "Filtro olio",   "Candele",         "Freno anteriore", "Freno posteriore",
    "Filtro aria", "Olio forcella", "Imp. Elettrico",  "Frizione",        "Ammortizzatori",
    "Catena",      "Carburazione",  "Pneumatico ant.", "Pneumatico pos.", "Altro"};
// The marks an item can carry, in the order of the second index of RB_LAVORI. The same letters are
// the captions of the boxes, the end of their object names and the value passed to Spunta_lavoro
// and Lavoro_spuntato.
const char Spunte_scheda[3] = {'S', 'C', 'R'};

// The one causal of a kind (and party, list, workshop mark) or 0.
int causaleUnicaScheda(Tabella &c, const QString &tipo, bool cliente)
{
    // Counts the matches and keeps the last one, so the result is a record number when exactly one
    // causal fits. With none, or with two to choose from, it is 0, which leaves the default causal
    // unset or the matching hand-over button hidden.
    int trovata = 0, quante = 0;
    c.Refresh();
    for (uint32_t r = 1; r <= c.RecCount(); ++r) {
        c.Go(r);
        if (c.IsDeleted() || c.GetTrimString("TIPO").toUpper() != tipo)
            continue;
        // For kind "T" the kind alone is enough. The other kinds must also carry OFFICINA "S", and
        // with cliente set they need CLI_FOR "C" and a CONTA_DC from 1 to 30: an "F" causal with
        // CONTA_DC 0 is passed over.
        if (tipo != u"T") {
            if (c.GetTrimString("OFFICINA").toUpper() != u"S")
                continue;
            if (cliente && (c.GetTrimString("CLI_FOR").toUpper() != u"C" || c.GetInteger("CONTA_DC") < 1 ||
                            c.GetInteger("CONTA_DC") > 30))
                continue;
        }
        // The record number serves as the causal's code: it is what Dati_causale later receives
        // and shows in AE_CODCAUSA.
        trovata = int(r);
        ++quante;
    }
    return quante == 1 ? trovata : 0;
}

// The date of a grid cell: "dd.mm.yyyy", its digits alone, or ISO. Empty
// when cleared; false when not a date.
bool dataCellaScheda(QString &valore)
{
    // ISO is tried first and wins when valid. Text longer than two characters without dots or
    // dashes is cut as day, month and rest, so "05032024" becomes "05.03.2024", while "0503"
    // becomes "05.03." padded to ten characters for Completa_data to finish. Other text goes to
    // Completa_data as typed.
    const QString t = valore.trimmed();
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    QString maschera = t;
    if (!t.contains(u'.') && !t.contains(u'-') && t.size() > 2)
        maschera =
            (t.left(2) + QStringLiteral(".") + t.mid(2, 2) + QStringLiteral(".") + t.mid(4)).leftJustified(10, u' ');
    const QString data = iso.isValid() ? iso.toString(QStringLiteral("dd.MM.yyyy")) : Completa_data(maschera);
    // A mask with nothing but its dots, or blank text, means the date was cleared: the value is
    // emptied and accepted. This has to come before Controllo_data, which is meant for a real
    // date.
    if (data.trimmed() == u".  ." || data.trimmed().isEmpty()) {
        valore.clear();
        return true;
    }
    // On refusal valore is left as it was typed; it is rewritten as "dd.MM.yyyy" or completed text
    // once the date has passed.
    if (!Controllo_data(data, false, false))
        return false;
    valore = data;
    return true;
}

// Zero is shown as nothing, in the labour cells as well as in their footers, so an hour or minute
// field that was not filled in looks empty and not like a typed 0.
QString testoOreScheda(int valore)
{
    return valore == 0 ? QString() : QString::number(valore);
}

} // namespace

// Builds the whole window and wires the grids to m_sch; the tables are opened later by
// Apri_tabelle. The order of the steps counts, because the tab and grid handlers set further down
// use pages and grids made by the builders called before them.
TFM_GESOFF::TFM_GESOFF(QWidget *owner)
    : WorkshopDocumentForm(owner, QStringLiteral("FM_GESOFF"), QStringLiteral(" Gestione Schede Officina")),
      m_sch(std::make_unique<Scheda_lavoro>())
{
    Righe_da_tastiera = true;
    Righe_senza_barra = true;
    resize(1000, 700);
    TB_EXIT->setText(QStringLiteral("Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_TOTALE"),
                     QStringLiteral("TB_CONF"), QStringLiteral("TB_ELIMINA"), QStringLiteral("TB_FATTURA"),
                     QStringLiteral("TB_RICEVUTA"), QStringLiteral("TB_VENDITA"), QStringLiteral("TB_SCARICO"),
                     QStringLiteral("TB_ATTIVASTAMPA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuova"));
    TB_TOTALE->setText(QStringLiteral(" F8 -Totale"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina la scheda officina"));
    TB_PREV->setVisible(false);
    TB_NEXT->setVisible(false);
    TB_FATTURA = Aggiungi_pulsante(QStringLiteral(" F11 - Fattura"), QStringLiteral("TB_FATTURA"));
    TB_RICEVUTA = Aggiungi_pulsante(QStringLiteral(" F12 - Ricevuta"), QStringLiteral("TB_RICEVUTA"));
    TB_VENDITA = Aggiungi_pulsante(QStringLiteral(" Vendita"), QStringLiteral("TB_VENDITA"));
    TB_SCARICO = Aggiungi_pulsante(QStringLiteral(" Scarico"), QStringLiteral("TB_SCARICO"));
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Tipo stampa"), QStringLiteral("TB_ATTIVASTAMPA"));
    // The four hand-over buttons share the path of a plain save. TB_CONFClick stores the sheet
    // first and then uses the argument to choose the document and the causal to pass on.
    QObject::connect(TB_RICEVUTA, &QAbstractButton::clicked, this, [this] { TB_CONFClick(Consegna_scheda::Ricevuta); });
    QObject::connect(TB_FATTURA, &QAbstractButton::clicked, this, [this] { TB_CONFClick(Consegna_scheda::Fattura); });
    QObject::connect(TB_VENDITA, &QAbstractButton::clicked, this, [this] { TB_CONFClick(Consegna_scheda::Vendita); });
    QObject::connect(TB_SCARICO, &QAbstractButton::clicked, this, [this] { TB_CONFClick(Consegna_scheda::Scarico); });
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this, [this] { TB_ATTIVASTAMPAClick(); });

    // These three create the widgets the rest of the constructor works on: dxTS_SCHEDA and
    // dxTS_ALTRI come from Crea_pagine, dxTS_TEMPI and DBG_ORE from Crea_tempi. They must run
    // before the pages are inserted as tabs.
    Crea_testata();
    Crea_pagine();
    Crea_tempi();

    Crea_righe([this] { Colonne_righe_officina(true); }, QStringLiteral("DBG_OFF"));
    Crea_pannello_riga();
    Crea_strumenti_righe();
    Crea_menu_righe(false);
    DBG_ORD->onRecordChanged = [this](uint32_t) { Pannello_riga(); };
    TS_DATI->setObjectName(QStringLiteral("dxTS_DATI"));
    TS_CORPO->setObjectName(QStringLiteral("dxTS_FATTURA"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("F2 - Dati Iniziali"));
    PC_DOCUMENTO->insertTab(1, dxTS_SCHEDA, QStringLiteral("F5 - Dati Scheda"));
    PC_DOCUMENTO->insertTab(2, dxTS_ALTRI, QStringLiteral("F6 - Altri Dati"));
    PC_DOCUMENTO->insertTab(3, dxTS_TEMPI, QStringLiteral("CTRL + F9 - Tempi di lavorazione"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("F9 - dettaglio"));
    // The handler already installed is copied before being replaced, and it is asked last, once
    // the two tests here have passed. Assigning without this copy would drop the page rules shared
    // with the other document forms.
    const auto onChanging = PC_DOCUMENTO->onChanging;
    PC_DOCUMENTO->onChanging = [this, onChanging](QWidget *da, QWidget *a) {
        // The labour page can't be left while one of its cells is being edited, so the typed value
        // is not cut off halfway.
        if (da == dxTS_TEMPI && DBG_ORE->editorOpen())
            return false;
        // The labour page asks for the same condition as the lines: an accepted causal.
        // Puo_entrare_corpo also copies the header into testata as a side effect, so entering the
        // page brings m_sch up to date.
        if (a == dxTS_TEMPI && !Puo_entrare_corpo())
            return false;
        return onChanging(da, a);
    };
    const auto onChanged = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, onChanged](QWidget *pagina) {
        Barra_pagina(pagina);
        // The grid bound on its last row: the panel follows it.
        if (pagina == TS_CORPO)
            Pannello_riga();
        if (pagina == dxTS_TEMPI)
            DBG_ORE->setFocus();
        onChanged(pagina);
    };

    // The header checks the sheet's own rules cannot see: the typed mechanic
    // and the deposit.
    m_sch->controlli_testata = [this] {
        Scheda_lavoro &s = *m_sch;
        // Every refusal goes through here: the message is shown, the object name of the guilty
        // field is left in campo_errore for the caller, and false is returned so that the check
        // fails.
        const auto rifiuta = [&s](const QString &testo, QWidget *campo) {
            Mostra_messaggio(testo);
            s.campo_errore = campo->objectName();
            return false;
        };
        // Dati_meccanico writes the field and testata.meccanico together, so a difference means a
        // code was typed but not accepted. Field 7 against a stored 3 is refused; 0 against 0
        // passes, since a sheet may have no mechanic.
        if (int(AE_MECCANICO->value()) != s.testata.meccanico)
            return rifiuta(QStringLiteral("ATTENZIONE ! Meccanico errato"), AE_MECCANICO);
        // The combo position is the deposit number, so 1 to 32 are valid and position 0 or an
        // empty combo counts as no choice. A disabled combo is not checked: that is the case when
        // deposits are not in use or the header is locked.
        if (CB_DEPUSCITA->isEnabled() && (CB_DEPUSCITA->currentIndex() < 1 || CB_DEPUSCITA->currentIndex() > 32))
            return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il Deposito"), CB_DEPUSCITA);
        return true;
    };
    m_sch->controlli_personalizzati = [this] {
        return Controlli_personalizzati(this, QStringLiteral("M_GESOFF"), QStringLiteral("CONTROLLI"));
    };
    // These callbacks let m_sch report progress and show the customer's information without
    // knowing any widget. They capture this, so they are usable for as long as the form exists.
    m_sch->stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    m_sch->informazioni_cliente = [this](uint32_t record) {
        return Informazioni_cliente_fornitore(m_sch->Tabella_di(QStringLiteral("CLIENTI")), int(record), true, false);
    };
    Collega_righe();
    // A new line starts as an article. Without a TIPO, canEdit below would keep the columns from
    // UM onwards closed.
    DBG_ORD->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    Collega_scritture_righe();
    {
        // A typed price or discount, or an amount that changed the price:
        // the line against its cost (warnings only; the markup is the
        // save's).
        const auto dopo = DBG_ORD->Dopo_scrittura;
        // The earlier handler runs first because it may recompute the line, and the test below
        // compares the price as it stands afterwards. It may also move the buffer, hence the new
        // Go(r) before anything is read.
        DBG_ORD->Dopo_scrittura = [this, dopo](uint32_t r, const QString &campo) {
            if (dopo)
                dopo(r, campo);
            Tabella &b = m_sch->Buffer();
            if (r == 0 || r > b.RecCount())
                return;
            b.Go(r);
            // A typed IMPORTO counts when it changed the price. Controlla_cella kept the old price
            // in m_prezzo_digitato: 30 before and 25 after starts the check, while 30 before and
            // after does not.
            const bool prezzo = campo == u"PREZZO" || campo == u"SCONTO1" || campo == u"SCONTO2" ||
                                campo == u"SCONTOLIST" ||
                                (campo == u"IMPORTO" && b.GetDouble("PREZZO") != m_prezzo_digitato);
            if (!prezzo)
                return;
            Controllo_prezzo_minimo(m_sch->Tabella_di(QStringLiteral("ARTICOLI")),
                                    &m_sch->Tabella_di(QStringLiteral("TAB_CLS")), {.riga = Prezzo_della_riga(b)});
            // The buffer is put back on the line after the check, so whoever called the handler
            // finds it where it was.
            b.Go(r);
        };
    }
    // Decides cell by cell, from the general to the particular: first the sheet, then the line,
    // then the column by kind of line. It leaves the buffer on line r. The first rule that applies
    // gives the answer, so moving one changes the outcome for the lines below it.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        if (m_sch->Fatturata() || m_sch->Sola_lettura())
            return false;
        Tabella &b = m_sch->Buffer();
        b.Go(r);
        // A line marked as deleted is closed. A line with BLOCCA 1 is closed while the causal's
        // price rule is active, so suspending the rule by a double click on the status bar opens
        // it again.
        if (b.GetInteger("ELIMINATO") == 1 || (b.GetInteger("BLOCCA") == 1 && m_sch->Regola_blocco_attiva()))
            return false;
        // Columns by position: 0 TIPO ... 3 UM, 4 IVA, 5 QTA, 6 PREZZO,
        // 7 IMPORTO, 8 GARANZIA, 9-11 discounts, 12 ORE.
        const int c = int(kColonne_scheda.indexOf(campo));
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        // Kind, code and description can be filled in any state of the line. From UM onwards the
        // line needs a kind and at least a code or a description: a bare "A" line has its quantity
        // closed.
        if (c >= 3 && (tipo.isEmpty() || (codice.isEmpty() && b.GetTrimString("DESC").isEmpty())))
            return false;
        const QString s = Codice_riga_speciale(codice);
        const bool garanzia = b.GetTrimString("GARANZIA").toUpper() == u"S";
        // Closes UM, quantity, price and everything from GARANZIA on. What stays open is more than
        // the name says: kind, code, description and IVA as well as the amount.
        const auto solo_importo = [c] { return !(c == 3 || c == 5 || c == 6 || c >= 8); };
        if (s == u".1" || s == u".5")
            return solo_importo();
        // Code ".2" leaves all columns open but the amount of a line under warranty. Code ".3"
        // further down opens the first three columns alone, so it carries text and no figures.
        if (s == u".2")
            return !(c == 7 && garanzia);
        if (s == u".3")
            return c <= 2;
        // Other special codes have no column limits. The return also keeps them from falling into
        // the article rules below.
        if (!s.isEmpty())
            return true;
        // On an article MODPREZZI "N" closes price and amount together. Otherwise the amount alone
        // is closed, and only under warranty. ORE stays closed in both cases, since worked hours
        // belong to labour codes.
        if (tipo == u"A") {
            Tabella &mag = m_sch->Tabella_di(QStringLiteral("TAB_MAG"));
            mag.GoTop();
            const bool modprezzi_n = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"N";
            if ((c == 6 || c == 7) && modprezzi_n)
                return false;
            return !(c == 7 && garanzia) && c != 12;
        }
        // For a coded "V" line TIPOINP chooses the rule. With 1 the line is open like ".1". With 0
        // the columns from GARANZIA on are closed, except ORE when the code is a labour one. With
        // other values the line is left open.
        if (tipo == u"V" && b.GetInteger("TIPOCODICE") == 1) {
            if (b.GetInteger("TIPOINP") == 1)
                return solo_importo();
            if (b.GetInteger("TIPOINP") == 0 && c >= 8)
                return c == 12 && m_sch->Codice_manodopera(codice);
        }
        return true;
    };
    // The next column depends on the contents of the line, so the buffer is moved to r and its
    // kind, code, VAT and type fields are passed on, together with whether the code is a labour
    // one. A row outside the buffer gives -1 without reading anything.
    DBG_ORD->nextColumn = [this](uint32_t r, int c) {
        Tabella &b = m_sch->Buffer();
        if (r == 0 || r > b.RecCount())
            return -1;
        b.Go(r);
        const QString codice = b.GetTrimString("ARTICOLO");
        return Colonna_successiva_scheda({.tipo = b.GetTrimString("TIPO"),
                                          .articolo = codice,
                                          .iva = b.GetTrimString("IVA"),
                                          .tipocodice = b.GetInteger("TIPOCODICE"),
                                          .tipoinp = b.GetInteger("TIPOINP")},
                                         c, m_sch->Codice_manodopera(codice));
    };
    Colori_righe_officina([this] { return m_sch->Regola_blocco_attiva(); });
}

// Takes the common search settings and adds what is special to the job sheet: additional codes are
// tried too, and the list shows the exit deposit when deposits are in use. It is built anew at
// each call, so it follows the deposit chosen at that moment.
Ricerca_riga_officina TFM_GESOFF::Ricerca_righe()
{
    Ricerca_riga_officina r = WorkshopDocumentForm::Ricerca_righe();
    r.codici_aggiuntivi = true;
    r.depositi = m_depositi;
    r.deposito = Deposito_righe();
    return r;
}

Tasti_righe_documento TFM_GESOFF::Tasti_comuni()
{
    Tasti_righe_documento t = WorkshopDocumentForm::Tasti_comuni();
    t.riferimento.clear();
    return t;
}

// The position in the combo is the deposit number itself, with no shift, and 0 means no deposit.
// Leggi_testata stores it by the same rule, so the entries must keep the order in which
// Elenco_depositi fills them.
int TFM_GESOFF::Deposito_righe() const
{
    return m_depositi ? CB_DEPUSCITA->currentIndex() : 0;
}

TFM_GESOFF::~TFM_GESOFF()
{
    Chiudi_istanza(FM_GESOFF);
}

Scheda_lavoro &TFM_GESOFF::Scheda()
{
    return *m_sch;
}

Documento_cliente &TFM_GESOFF::Documento() const
{
    return *m_sch;
}

// Creates the widgets of the first page and their search buttons. No table is read at this point:
// CB_DEPUSCITA is made empty and filled by Apri_tabelle, while the price lists are loaded there
// too.
void TFM_GESOFF::Crea_testata()
{
    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "numero");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "data");
    AE_CODCAUSA = Riga_numero(modulo, TS_DATI, "AE_CODCAUSA", "CAUSALE");
    PN_D_CAUSALE = Riga_etichetta(modulo, TS_DATI, "PN_D_CAUSALE");
    ED_SIGLA = Riga_testo(modulo, TS_DATI, "ED_SIGLA", "sigla", 3);
    PN_D_STATO = Riga_etichetta(modulo, TS_DATI, "PN_D_STATO", "STATO SCHEDA");
    RB_ANNCHI = new QCheckBox(QStringLiteral("Scheda - Annullata o Chiusa"), TS_DATI);
    RB_ANNCHI->setObjectName(QStringLiteral("RB_ANNCHI"));
    modulo->addRow(QString(), RB_ANNCHI);
    // Ticking the box writes the state straight into testata, "S" when ticked and "A" when not.
    // Code that sets the box for display must block its signals, as Azzera_variabili and
    // Carica_dati do, or it would overwrite the state just loaded.
    QObject::connect(RB_ANNCHI, &QCheckBox::toggled, this, [this](bool si) {
        m_sch->testata.stato = si ? QStringLiteral("S") : QStringLiteral("A");
        Mostra_stato();
    });
    PN_D_NUMDOC = Riga_etichetta(modulo, TS_DATI, "PN_D_NUMDOC", "RIFERIMENTO DOCUMENTO");
    PN_D_DATADOC = Riga_etichetta(modulo, TS_DATI, "PN_D_DATADOC", "del");
    // The administrator's state change.
    ui::onDoubleClick(PN_D_STATO, [this] { Image41DblClick(); });
    ui::onDoubleClick(PN_D_NUMDOC, [this] { Image41DblClick(); });
    // The captions of "data" and "CAUSALE": the attendance line of an edited
    // sheet switched on or off, and its folder chosen.
    if (QWidget *data = modulo->labelForField(ME_DATA))
        ui::onDoubleClick(data, [this] { Image17DblClick(); });
    if (QWidget *causale = modulo->labelForField(AE_CODCAUSA))
        ui::onDoubleClick(causale, [this] { Image11DblClick(); });

    Crea_pannello_cliente();
    if (auto *cliente = qobject_cast<QFormLayout *>(PN_CLIENTE->layout()))
        PN_D_INDICEPA = Riga_etichetta(cliente, PN_CLIENTE, "PN_D_INDICEPA", "Codice destinatario");
    // A double click on the status bar switches the causal's price rule off
    // and on.
    ui::onDoubleClick(SB_INFO, [this] {
        Scheda_lavoro &s = *m_sch;
        s.regola_blocco_sospesa = !s.regola_blocco_sospesa;
        // The row colours ask Regola_blocco_attiva while painting, so the grid must be redrawn for
        // the switch to show. The suspension lasts until Dati_causale applies a causal and clears
        // it.
        DBG_ORD->viewport()->update();
    });

    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    Crea_listino(dati, fd);
    AE_SCONTO1 = Riga_numero(fd, dati, "AE_SCONTO1", "% Sconto n° 1", 2);
    AE_SCONTO2 = Riga_numero(fd, dati, "AE_SCONTO2", "% Sconto n° 2", 2);
    AE_PAGAMENTO = Riga_numero(fd, dati, "AE_PAGAMENTO", "Pagamento");
    LB_D_PAGAMENTO = Riga_etichetta(fd, dati, "LB_D_PAGAMENTO");
    AE_SCONTOPAG = Riga_numero(fd, dati, "AE_SCONTOPAG", "% Sconto pagamento", 2);
    // The order matters: Leggi_testata stores "S" for position 1 and "N" for the rest.
    CB_RICFAT = Riga_scelta(fd, dati, "CB_RICFAT", "Richiesta fattura", {QStringLiteral("No"), QStringLiteral("Si")});
    CB_DEPUSCITA = Riga_scelta(fd, dati, "CB_DEPUSCITA", "Deposito", {});
    AE_MECCANICO = Riga_numero(fd, dati, "AE_MECCANICO", "Meccanico");
    LB_D_MECCANICO = Riga_etichetta(fd, dati, "LB_D_MECCANICO");
    // No mail page and no attachments: a job sheet is neither mailed nor filed.
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    Crea_modelli(false);
    // The designer only on a new sheet, which then starts over.
    QObject::disconnect(Image3, &QAbstractButton::clicked, this, nullptr);
    // The previous click handler is disconnected just above, otherwise both would run on one
    // click. On a loaded sheet the button does nothing, because the reset at the end would throw
    // the sheet away.
    QObject::connect(Image3, &QAbstractButton::clicked, this, [this] {
        if (Caricato)
            return;
        Disegna_modello_cliente(*m_sch, Modello_documento());
        Azzera_variabili(true);
    });

    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca le Schede", [this] {
        // Choosing a sheet replaces whatever is on the form, as Carica_dati begins with a full
        // reset. Closing the list changes nothing and returns to the number.
        Tabella &o = m_sch->Tabella_di(QStringLiteral("OFFICINA"));
        const int r = Apri_lista_schede_officina(o, &m_sch->Tabella_di(QStringLiteral("CLIENTI")), 1, true, {}, {});
        if (r > 0)
            Carica_dati(uint32_t(r));
        else
            AE_NUMERO->setFocus();
    });
    BTR_CAUSALE = Pulsante_ricerca(AE_CODCAUSA, "BTR_CAUSALE", "Ricerca la causale", [this] {
        QString descrizione;
        // The list is limited to kind "T", the kind Dati_causale accepts. A choice restarts the
        // new sheet on that causal and keeps the number and date typed.
        const int r =
            Cerca_causale(int(AE_CODCAUSA->value()), descrizione, true, &m_sch->Tabella_di(QStringLiteral("CAUSAMAG")),
                          QStringLiteral("UPPER(TIPO)='T'"), QStringLiteral("UPPER(TIPO)='T'"));
        if (r > 0)
            Dati_causale(r, false);
        else
            AE_CODCAUSA->setFocus();
    });
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente",
                                   [this] { Lista_clienti([this](uint32_t r) { Dati_Cliente(r, true); }); });
    Crea_pulsanti_cliente();
    BTR_PAGAMENTO =
        Pulsante_ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il tipo pagamento", [this] { Lista_pagamenti(); });
    BTR_CLITEL = Pulsante_ricerca(ED_CLIENTE, "BTR_CLITEL", "Ricerca il Cliente per Telaio o Targa",
                                  [this] { BTR_CLITELClick(); });
    BTR_CLICON =
        Pulsante_ricerca(ED_CLIENTE, "BTR_CLICON", "Ricerca il Cliente per Contratto", [this] { BTR_CLICONClick(); });
    BTR_MECCANICO =
        Pulsante_ricerca(AE_MECCANICO, "BTR_MECCANICO", "Ricerca il meccanico", [this] { Lista_meccanici(); });
}

// Opens the list on the typed code when it names a live record, since a mechanic's code is its
// record number. Closing the list without a choice clears the mechanic, in testata as well as on
// the form.
void TFM_GESOFF::Lista_meccanici()
{
    Tabella &m = m_sch->Tabella_di(QStringLiteral("MECCANI"));
    m.Refresh();
    const int codice = int(AE_MECCANICO->value());
    if (codice > 0 && uint32_t(codice) <= m.RecCount())
        m.Go(uint32_t(codice));
    // The range is tested before IsDeleted, so the deleted mark is read on the record just reached
    // and not on one left over from before. With code 0, a code beyond the last record or a
    // deleted one, the list starts at the top.
    if (codice <= 0 || uint32_t(codice) > m.RecCount() || m.IsDeleted())
        m.GoTop();
    if (Apri_lista(m, {.titolo = QStringLiteral("Meccanici"), .colonne = Colonne_nominativi()}))
        Dati_meccanico(int(m.RecNo()));
    else
        Dati_meccanico(0);
    AE_MECCANICO->setFocus();
}

// Builds the vehicle page and the page of the three free-text groups. The pages have no parent
// here; the constructor inserts them in the tab control afterwards.
void TFM_GESOFF::Crea_pagine()
{
    dxTS_SCHEDA = new QWidget;
    dxTS_SCHEDA->setObjectName(QStringLiteral("dxTS_SCHEDA"));
    auto *scheda = new QVBoxLayout(dxTS_SCHEDA);
    auto *veicolo = new QFormLayout;
    scheda->addLayout(veicolo);
    QWidget *p = dxTS_SCHEDA;
    ME_DATACAR = Riga_data(veicolo, p, "ME_DATACAR", "Presa in carico");
    ED_ORACAR = Riga_testo(veicolo, p, "ED_ORACAR", "ora", 5);
    ME_DATACON = Riga_data(veicolo, p, "ME_DATACON", "Consegna");
    ED_ORACON = Riga_testo(veicolo, p, "ED_ORACON", "ora", 5);
    ED_TELAIO = Riga_testo(veicolo, p, "ED_TELAIO", "Telaio", 20);
    ED_TELAIOINT = Riga_testo(veicolo, p, "ED_TELAIOINT", "Telaio interno", 20);
    ED_MARCA = Riga_testo(veicolo, p, "ED_MARCA", "Marca", 15);
    ED_MODELLO = Riga_testo(veicolo, p, "ED_MODELLO", "Modello", 15);
    ED_COLORE = Riga_testo(veicolo, p, "ED_COLORE", "Colore", 15);
    ED_MOTORE = Riga_testo(veicolo, p, "ED_MOTORE", "Motore", 15);
    ED_TARGA = Riga_testo(veicolo, p, "ED_TARGA", "Targa", 10);
    AE_ANNO = Riga_numero(veicolo, p, "AE_ANNO", "Anno");
    AE_KM = Riga_numero(veicolo, p, "AE_KM", "Km");
    ED_CONDIZIONI = Riga_testo(veicolo, p, "ED_CONDIZIONI", "Condizioni", 20);
    // The blank entry in front shifts the positions by one against Lettere_lavoro_scheda, and both
    // Leggi_testata and Mostra_testata allow for it.
    CB_T_LAV = Riga_scelta(veicolo, p, "CB_T_LAV", "Tipo intervento", QStringList{QString()} + Tipi_lavoro_scheda);
    ED_ALTRO = Riga_testo(veicolo, p, "ED_ALTRO", "Altro", 60);
    ED_NUMCARD = Riga_testo(veicolo, p, "ED_NUMCARD", "N° Card garanzia", 10);
    AE_T_ANNOGAR = Riga_numero(veicolo, p, "AE_T_ANNOGAR", "Anno garanzia");
    ME_DATAINIGAR = Riga_data(veicolo, p, "ME_DATAINIGAR", "Inizio garanzia");
    AE_T_TAG = Riga_numero(veicolo, p, "AE_T_TAG", "N° Tagliando");
    AE_ANNO->setMaxLength(4);
    AE_KM->setMaxLength(6);
    AE_T_ANNOGAR->setMaxLength(1);
    AE_T_TAG->setMaxLength(2);
    ME_DATAREV = Riga_data(veicolo, p, "ME_DATAREV", "Ultima revisione");
    ED_INT_ALT = Riga_testo(veicolo, p, "ED_INT_ALT", "Altri interventi", 35);
    auto *spunte = new QHBoxLayout;
    scheda->addLayout(spunte);
    auto spunta = [&](QCheckBox *&c, const char *nome, const char *testo) {
        c = new QCheckBox(QString::fromUtf8(testo), p);
        c->setObjectName(QString::fromLatin1(nome));
        spunte->addWidget(c);
    };
    spunta(CK_DOC_LIB, "CK_DOC_LIB", "Libretto");
    spunta(CK_DOC_CDP, "CK_DOC_CDP", "C.d.P.");
    spunta(CK_DOC_BOL, "CK_DOC_BOL", "Bollo");
    spunta(CK_DOC_ASS, "CK_DOC_ASS", "Assicurazione");
    spunta(CK_INT_MEC, "CK_INT_MEC", "Meccanica");
    spunta(CK_INT_ELE, "CK_INT_ELE", "Elettrica");
    spunta(CK_INT_CAR, "CK_INT_CAR", "Carrozzeria");
    spunte->addStretch(1);
    auto *legenda = new QLabel(QStringLiteral(" Lavori da effettuare    LEGENDA :   ( S = Sostituzione )    ( C = "
                                              "Controllo )    ( R = Registrazione )"),
                               p);
    legenda->setObjectName(QStringLiteral("LB_LEGENDA"));
    scheda->addWidget(legenda);
    auto *lavori = new QGridLayout;
    scheda->addLayout(lavori);
    // An item takes four grid columns: its name and three boxes. The eighth item, n = 7, goes to
    // row 7 / 3 = 2 and column (7 % 3) * 4 = 4, with its boxes in columns 5 to 7.
    for (int n = 0; n < 15; ++n) {
        // Three items a row, in reading order.
        const int riga = n / 3, colonna = (n % 3) * 4;
        auto *voce = new QLabel(QString::fromUtf8(Voci_lavori_scheda[n]), p);
        voce->setObjectName(QStringLiteral("LB_LAV%1").arg(n + 1, 2, 10, QLatin1Char('0')));
        lavori->addWidget(voce, riga, colonna);
        for (int k = 0; k < 3; ++k) {
            // The object name joins the two-digit item number and the letter, so the box for "C"
            // of the eighth item is RB_08_C. The array keeps the same box at [7][1], which is how
            // the header is read and shown.
            auto *c = new QCheckBox(QString(QLatin1Char(Spunte_scheda[k])), p);
            c->setObjectName(
                QStringLiteral("RB_%1_%2").arg(n + 1, 2, 10, QLatin1Char('0')).arg(QLatin1Char(Spunte_scheda[k])));
            lavori->addWidget(c, riga, colonna + 1 + k);
            RB_LAVORI[size_t(n)][size_t(k)] = c;
        }
    }
    scheda->addStretch(1);
    BTR_TELAIO = Pulsante_ricerca(ED_TELAIO, "BTR_TELAIO", "Ricerca il telaio del cliente", [this] {
        // Lists the frames held by m_sch for the customer taken, which Dati_Cliente renews. With
        // no frame at all the list is not opened and the case is treated like a cancelled choice.
        Tabella &t = m_sch->Telai();
        t.GoTop();
        const bool scelto =
            !t.Eof() &&
            Apri_lista(
                t,
                {.titolo = QStringLiteral("TELAI"),
                 .colonne = {
                     {.campo = QStringLiteral("TELAIO"),
                      .didascalia = QStringLiteral("Telaio"),
                      .larghezza = 200,
                      .ordine = 1,
                      .chiave = QStringLiteral("UPPER(\"°\")")},
                     {.campo = QStringLiteral("MARCA"), .didascalia = QStringLiteral("Marca"), .larghezza = 140},
                     {.campo = QStringLiteral("MODELLO"), .didascalia = QStringLiteral("Modello"), .larghezza = 140}}});
        if (scelto) {
            Mostra_veicolo_telai();
        } else {
            // Without a choice the frame and the vehicle data are emptied, the two dates included,
            // so no data of an earlier vehicle stays beside a blank frame. The internal frame is
            // not touched here.
            for (QLineEdit *e : {ED_TELAIO, ED_MARCA, ED_MODELLO, ED_COLORE, ED_MOTORE, ED_TARGA, ED_CONDIZIONI})
                e->clear();
            for (ui::AlignEdit *e : {AE_ANNO, AE_KM})
                e->clear();
            ME_DATAINIGAR->setDate({});
            ME_DATAREV->setDate({});
        }
        ED_TELAIO->setFocus();
    });

    BTR_TELAIOMAG = Pulsante_ricerca(ED_TELAIO, "BTR_TELAIOMAG", "Ricerca un telaio in magazzino",
                                     [this] { Lista_telai_magazzino(false); });
    BTR_TELAIOINT = Pulsante_ricerca(ED_TELAIOINT, "BTR_TELAIOINT", "Ricerca il telaio interno per la lavorazione",
                                     [this] { Lista_telai_magazzino(true); });

    dxTS_ALTRI = new QWidget;
    dxTS_ALTRI->setObjectName(QStringLiteral("dxTS_ALTRI"));
    auto *altri = new QFormLayout(dxTS_ALTRI);
    // The three fields of a group are one text split over three rows: the first row alone has the
    // caption. Array position i matches the name ending i + 1 and the same position in testata.
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        ED_INCONVE[size_t(i)] = Riga_testo(altri, dxTS_ALTRI, ("ED_INCONVE" + n).constData(),
                                           i == 0 ? "DESCRIZIONE INCONVENIENTE" : "", 60);
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        ED_LAVORI[size_t(i)] =
            Riga_testo(altri, dxTS_ALTRI, ("ED_LAVORI" + n).constData(), i == 0 ? "DESCRIZIONE LAVORI" : "", 60);
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        ED_SOSTIT[size_t(i)] =
            Riga_testo(altri, dxTS_ALTRI, ("ED_SOSTIT" + n).constData(), i == 0 ? "PARTI DA SOSTITUIRE" : "", 60);
    }
}

// Lays out the labels that describe the current line. Apart from LB_D_IMPE_PROD they are not kept
// as members here; they are told apart by the object names given to them, so those names must not
// change on their own.
void TFM_GESOFF::Crea_pannello_riga()
{
    // The current line's article: description, locations, discounts, stock
    // and commitments (the workshop's too), availability, row.
    auto *pannello = new QGridLayout;
    auto etichetta = [&](const char *nome, const char *didascalia, int riga, int col) {
        return Etichetta_pannello(pannello, nome, didascalia, riga, col);
    };
    etichetta("LB_D_DESCRIZIONE", "DESCRIZIONE :", 0, 0);
    etichetta("LB_D_ELIMINATO", nullptr, 0, 2);
    etichetta("LB_D_RIGA", "N° riga", 0, 4);
    etichetta("LB_D_UBICAZIONE", "Ubicazione :", 1, 0);
    etichetta("LB_D_UBICAZIO_2", nullptr, 1, 2);
    etichetta("LB_D_CLASCONTI", "Classe Sconto :", 1, 4);
    etichetta("LB_D_SCONTI", "Sconti :", 2, 0);
    etichetta("LB_D_SCONTOMEDIO", "% Sconto Medio :", 2, 2);
    etichetta("LB_D_GIAATT", "Giacenza", 3, 0);
    // Etichetta_pannello hands back the value label, so the caption beside it has to be fetched
    // from its grid position to receive a name. Moving "Giacenza" to another cell means changing
    // this position as well.
    if (QLayoutItem *didascalia = pannello->itemAtPosition(3, 0); didascalia && didascalia->widget())
        didascalia->widget()->setObjectName(QStringLiteral("LB_GIAATT"));
    etichetta("LB_D_IMPEGNATO", "Impegnato", 3, 2);
    LB_D_IMPE_PROD = etichetta("LB_D_IMPE_PROD", "Impegnato officina", 3, 4);
    etichetta("LB_D_ORDINATO", "Ordinato", 4, 0);
    etichetta("LB_D_QTACAM", "Campagne", 4, 2);
    etichetta("LB_D_GIATOT", "Giacenza Totale", 5, 0);
    // Availability sits in a small widget of its own, with its background filled, so a palette
    // colour can cover caption and figure together. It takes the last two columns of row 4, beside
    // the ordered and campaign quantities.
    auto *disponibile = new QWidget(TS_CORPO);
    disponibile->setObjectName(QStringLiteral("PN_QTADIS"));
    disponibile->setAutoFillBackground(true);
    auto *d = new QHBoxLayout(disponibile);
    d->setContentsMargins(2, 0, 2, 0);
    d->addWidget(new QLabel(QStringLiteral("Disponibile"), disponibile));
    auto *qta = new QLabel(disponibile);
    qta->setObjectName(QStringLiteral("LB_D_QTADIS"));
    d->addWidget(qta);
    pannello->addWidget(disponibile, 4, 4, 1, 2);
    Pagina_corpo()->addLayout(pannello);
}

void TFM_GESOFF::Pannello_riga()
{
    // The label is tested because the grid may report a record change before the panel is
    // complete, and with Visualizza_riga off there is nothing to show.
    if (!Visualizza_riga || !LB_D_IMPE_PROD)
        return;
    // Emptied before anything can return, so a line without an article doesn't keep showing the
    // commitment of the line visited before.
    LB_D_IMPE_PROD->clear();
    if (!Mostra_pannello_officina(ME_DATA->text(), false))
        return;
    // The workshop's own commitment of the line's article.
    Scheda_lavoro &s = *m_sch;
    Tabella &b = s.Buffer();
    // With no rows in the grid the record is set to 0, and the test below then skips the rest.
    const uint32_t record = DBG_ORD->rowCount() > 0 ? DBG_ORD->currentRecNo() : 0;
    if (record > 0 && record <= b.RecCount()) {
        b.Go(record);
        Tabella &a = s.Tabella_di(QStringLiteral("ARTICOLI"));
        // RECART is the record number of the article in ARTICOLI. It is used when the line is of
        // kind "A" and the number lies inside the table; the refresh before Go brings in stock
        // commitments written meanwhile by others.
        const int recart = b.GetInteger("RECART");
        if (b.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && uint32_t(recart) <= a.RecCount()) {
            a.Refresh();
            a.Go(uint32_t(recart));
            LB_D_IMPE_PROD->setText(
                Formatta_picture(a.GetDouble("IMPE_PROD"),
                                 {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true}));
        }
    }
}

// Builds the grid of worked hours and gives it the rules the generic grid lacks: which cells open,
// how values are checked and what follows a write. The rows live in m_sch->Tempi(), and the
// running total in m_sch->manodopera.
void TFM_GESOFF::Crea_tempi()
{
    dxTS_TEMPI = new QWidget;
    dxTS_TEMPI->setObjectName(QStringLiteral("dxTS_TEMPI"));
    auto *v = new QVBoxLayout(dxTS_TEMPI);
    DBG_ORE = new DocumentLineGrid(dxTS_TEMPI, QStringLiteral("DBG_ORE"));
    auto nome = DBG_ORE->Colonna("NOMINATIVO", "nome", 300);
    nome.readOnly = true;
    auto codice = DBG_ORE->Colonna("MECCANICO", "codice", 70, 'N');
    auto ore = DBG_ORE->Colonna("ORE", "ore", 60, 'N');
    auto minuti = DBG_ORE->Colonna("MINUTI", "minuti", 60, 'N');
    // The columns are local values which setColumns receives as copies, so every adjustment to
    // them, here and in the footers below, must be made before that call.
    for (ui::GridColumn *c : {&codice, &ore, &minuti})
        c->getText = [](const QVariant &x) { return testoOreScheda(int(x.toDouble())); };
    auto data = DBG_ORE->Colonna("DATA", "data", 90, 'D');
    // Puts date, hours and minutes under the second heading of setBands, "Manodopera".
    for (ui::GridColumn *c : {&data, &ore, &minuti})
        c->band = 1;
    // Footers: the sheet's labour total (its deleted rows left out), bold
    // on clMoneyGreen; "nome" gives it in minutes.
    const auto piede = [this](ui::GridColumn &c, std::function<QString(const Ore_scheda &)> testo) {
        // The footer does not add up the column. The sum is a fixed 0.0, and the text comes from
        // m_sch->manodopera when the footer is drawn, because plain column sums would count
        // deleted rows and would not carry 60 minutes into an hour.
        c.footerSummary = ui::Summary::Computed;
        c.summaryFromSums = [](const std::function<double(int)> &) { return QVariant(0.0); };
        c.summaryText = [this, testo](double) { return testo(m_sch->manodopera); };
        c.footerBold = true;
        c.footerColor = ui::bgrColor(0x00C0DCC0);
    };
    piede(ore, [](const Ore_scheda &o) { return testoOreScheda(o.ore); });
    piede(minuti, [](const Ore_scheda &o) { return testoOreScheda(o.minuti); });
    piede(nome, [](const Ore_scheda &o) {
        // Hours and minutes joined: 3 hours and 20 minutes give 3 * 60 + 20 = 200. With a total of
        // 0 the caption stands without a figure.
        const int totale = o.ore * 60 + o.minuti;
        return QStringLiteral("Totale minuti lavorati : ") + testoOreScheda(totale);
    });
    // The order sets the positions used by nextColumn: 0 code, 1 name, 2 date, 3 hours, 4 minutes.
    // ELIMINATO is among the hidden columns, and rowColor reads it to tint deleted rows.
    DBG_ORE->setColumns({codice, nome, data, ore, minuti, DBG_ORE->Colonna_nascosta("PUNTA", 1),
                         DBG_ORE->Colonna_nascosta("ELIMINATO", 1)});
    DBG_ORE->setFooterVisible(true);
    DBG_ORE->setBands({{QStringLiteral("MECCANICO")}, {QStringLiteral("Manodopera")}});
    DBG_ORE->Colore_cella_corrente(ui::bgrColor(0x00C0DCC0)); // clMoneyGreen
    DBG_ORE->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("ELIMINATO")).toDouble() == 1 ? ui::bgrColor(0x00CAD5FB) : QColor();
    };
    // Enter: the mechanic (and its name) to the date, then on; after the
    // minutes the next row's mechanic.
    DBG_ORE->nextColumn = [](uint32_t, int c) { return c <= 1 ? 2 : c >= 4 ? 0 : c + 1; };
    v->addWidget(DBG_ORE, 1);

    // Taking a row out subtracts its time from the labour total, and putting it back adds it
    // again. OreMin_dettaglio works on the row Tempi stands on, hence the Go before it in both
    // handlers.
    DBG_ORE->Togli = [this](uint32_t r) {
        m_sch->Tempi().Go(r);
        m_sch->OreMin_dettaglio('-');
    };
    DBG_ORE->Rimetti = [this](uint32_t r) {
        m_sch->Tempi().Go(r);
        m_sch->OreMin_dettaglio('+');
        Aggiorna_tempi();
    };
    // The name is derived from the code and so can't be typed. Date, hours and minutes open once
    // the row has a mechanic, and a deleted row is closed. An invoiced sheet is not refused here:
    // labour times may still be changed on it.
    DBG_ORE->canEdit = [this](uint32_t r, const QString &campo) {
        if (m_sch->Sola_lettura() || campo == u"NOMINATIVO")
            return false;
        Tabella &t = m_sch->Tempi();
        t.Go(r);
        if (t.GetInteger("ELIMINATO") == 1)
            return false;
        return campo == u"MECCANICO" || t.GetInteger("MECCANICO") > 0;
    };
    // Checks a typed cell and may rewrite valore; false refuses the entry. A live mechanic code is
    // normalised, so "007" becomes "7". An unknown, deleted or empty code opens the list, and
    // closing that list without a choice refuses the cell.
    DBG_ORE->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        Tabella &t = m_sch->Tempi();
        t.Go(r);
        if (campo == u"MECCANICO") {
            Tabella &m = m_sch->Tabella_di(QStringLiteral("MECCANI"));
            m.Refresh();
            const int n = Stringa_in_intero(valore.trimmed());
            if (n > 0 && uint32_t(n) <= m.RecCount()) {
                m.Go(uint32_t(n));
                if (!m.IsDeleted()) {
                    valore = QString::number(n);
                    return true;
                }
            }
            m.GoTop();
            if (!Apri_lista(m, {.titolo = QStringLiteral("Meccanici"), .colonne = Colonne_nominativi()}))
                return false;
            valore = QString::number(m.RecNo());
            return true;
        }
        if (campo == u"DATA") {
            const QString digitato = valore.trimmed();
            if (!dataCellaScheda(valore)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + digitato +
                                 QStringLiteral(" non è una data valida"));
                return false;
            }
            return true;
        }
        if (campo == u"ORE" || campo == u"MINUTI") {
            // Zero is accepted for both fields and is then shown as an empty cell. The upper
            // limits are 23 hours and 59 minutes a row, so longer work has to be split over
            // several rows.
            const int n = Stringa_in_intero(valore.trimmed());
            if (n < 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
                return false;
            }
            if (campo == u"ORE" && n > 23) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ore possibili da 1 a 23."));
                return false;
            }
            if (campo == u"MINUTI" && n > 59) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Minuti possibili da 1 a 59."));
                return false;
            }
            valore = QString::number(n);
        }
        return true;
    };
    // Runs once the value is in the table: a new code brings its name along, and a cleared date
    // sets hours and minutes to zero.
    DBG_ORE->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Tabella &t = m_sch->Tempi();
        t.Go(r);
        if (campo == u"MECCANICO") {
            Tabella &m = m_sch->Tabella_di(QStringLiteral("MECCANI"));
            const int n = t.GetInteger("MECCANICO");
            // A code of 0 has no record, so the table goes to record 1 to stay on a valid
            // position. The n > 0 test in the next statement keeps that record's name from being
            // written, and the name is left empty.
            m.Go(uint32_t(std::max(n, 1)));
            t.ReplaceString("NOMINATIVO", n > 0 && !m.Eof() ? m.GetTrimString("NOMINATIVO") : QString());
            t.Commit();
        } else if (campo == u"DATA" && !t.GetDate("DATA").isValid()) {
            // No day, no time.
            t.ReplaceDouble("ORE", 0);
            t.ReplaceDouble("MINUTI", 0);
            t.Commit();
        }
    };
}

void TFM_GESOFF::Aggiorna_tempi()
{
    // The footers take their text from m_sch->manodopera while drawing, so a repaint is enough to
    // bring them up to date.
    DBG_ORE->update();
}

// Opens the archives and derives from them what stays fixed while the form is open: the causals
// for the hand-overs, the use of deposits and the list names. False means the tables could not be
// opened, and nothing else is set up.
bool TFM_GESOFF::Apri_tabelle()
{
    if (!Apri_documento(DBG_ORD, *m_sch))
        return false;
    Alla_chiusura(DBG_ORE, [] {});
    Tabella &c = m_sch->Tabella_di(QStringLiteral("CAUSAMAG"));
    // A causal is taken when it is the sole one of its kind, otherwise the member is 0. Invoice
    // and receipt also demand a customer causal with a valid counter; unloading and sale just need
    // the workshop mark.
    m_causale_predefinita = causaleUnicaScheda(c, QStringLiteral("T"), false);
    m_causale_fattura = causaleUnicaScheda(c, QStringLiteral("F"), true);
    m_causale_ricevuta = causaleUnicaScheda(c, QStringLiteral("I"), true);
    m_causale_scarico = causaleUnicaScheda(c, QStringLiteral("S"), false);
    m_causale_vendita = causaleUnicaScheda(c, QStringLiteral("V"), false);
    Tabella &mag = m_sch->Tabella_di(QStringLiteral("TAB_MAG"));
    // The settings are read from the first record of TAB_MAG. An empty table counts as no
    // deposits, and the combo then stays empty and disabled.
    mag.GoTop();
    m_depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    CB_DEPUSCITA->clear();
    if (m_depositi)
        Elenco_depositi(m_sch->Tabella_di(QStringLiteral("TAB_DEP")), {CB_DEPUSCITA});
    CB_DEPUSCITA->setEnabled(m_depositi);
    // The flag is raised around changes to the price-list combo that the form makes by itself, so
    // they can be told from a list chosen by the user, which would re-price the lines.
    m_in_listino = true;
    Carica_combo_listini(CB_LISTINO, 30, false, nullptr);
    m_in_listino = false;
    return true;
}

void TFM_GESOFF::Leggi_opzioni()
{
    // SchedeOfficina.ini of the program folder, when there, replaces the
    // option file of CONTROLLI at every opening.
    const QDir programma(Sessione_corrente().Cartella_programma);
    const QString schede = programma.filePath(QStringLiteral("SchedeOfficina.ini"));
    if (QFile::exists(schede)) {
        programma.mkpath(QStringLiteral("CONTROLLI"));
        const QString controlli = programma.filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini"));
        // QFile::copy does not overwrite an existing file, so the old one must go first. As a
        // result, changes made by hand to the copy in CONTROLLI last until the next opening
        // whenever SchedeOfficina.ini exists.
        QFile::remove(controlli);
        QFile::copy(schede, controlli);
    }
    IniFile ini;
    // "X" or "O": the exit question of the job sheets; the options of
    // CONTROLLI, else (the copy failed) SchedeOfficina.ini itself.
    Leggi_opzioni_comuni(u'O', "M_GESOFF.ini", "M_GESOFF.ini", ini, schede);
    m_sch->cartella_file = ini.readString(QStringLiteral("AREA"), QStringLiteral("AREA")).trimmed();
    // The price option is kept per user: the section name is the code of the user logged in.
    m_sch->opzione_prezzo = ini.readInteger(Sessione_corrente().Codice_utente.trimmed(), QStringLiteral("Prezzo"));
    m_note_articolo = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("NOTEART")).trimmed();
    m_campagna = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("QTACAMPAGNA")) == 1;
    Modo_ricerca_iniziale();
}

// Brings the form back to a new sheet. With completo the fields are cleared too and the focus is
// set; without it the fields handled by Pulisci_campi keep their contents.
void TFM_GESOFF::Azzera_variabili(bool completo)
{
    // The grids let go of their tables before Nuovo renews the document behind them. They get the
    // new tables back further down, the lines through Stato_nuovo and the labour rows through
    // attachTable.
    DBG_ORD->attachTable(nullptr);
    DBG_ORE->attachTable(nullptr);
    m_sch->Nuovo();
    Caricato = false;
    m_modulo.clear();
    if (completo)
        Pulisci_campi(ME_DATA, false, true);
    for (QCheckBox *c : {CK_DOC_LIB, CK_DOC_CDP, CK_DOC_BOL, CK_DOC_ASS, CK_INT_MEC, CK_INT_ELE, CK_INT_CAR})
        c->setChecked(false);
    for (auto &voce : RB_LAVORI)
        for (QCheckBox *c : voce)
            c->setChecked(false);
    {
        // Signals are blocked because the toggled handler would write a state into testata and
        // redraw it in the middle of the reset.
        const QSignalBlocker blocco(RB_ANNCHI);
        RB_ANNCHI->setChecked(false);
    }
    RB_ANNCHI->setEnabled(false);
    CB_T_LAV->setCurrentIndex(0);
    CB_RICFAT->setCurrentIndex(0);
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(0);
    m_in_listino = false;
    // A new sheet is taken in charge now: today's date and the present time are proposed, and both
    // can be changed.
    ME_DATACAR->setDate(Oggi());
    ED_ORACAR->setText(Adesso().time().toString(QStringLiteral("H:mm")));
    Abilita_testata(true);
    AE_NUMERO->setEnabled(true);
    ME_DATA->setEnabled(true);
    AE_CODCAUSA->setEnabled(true);
    TB_ELIMINA->setVisible(false);
    Pulsanti_consegna(true);
    Mostra_stato();
    Azzera_allegati();
    Testo_documento = m_sch->Testo_stato();
    Stato_nuovo(DBG_ORD, m_sch->Buffer(), Testo_documento);
    DBG_ORE->attachTable(&m_sch->Tempi());
    Aggiorna_totali();
    Aggiorna_tempi();
    // Dati_causale itself calls this method, to start over or after an error. The flag breaks that
    // circle: the inner reset finds m_in_azzera set and doesn't apply the default again. If the
    // default was deleted meanwhile, one message appears and the sheet is left without a causal.
    if (m_causale_predefinita > 0 && !m_in_azzera) {
        // A default causal gone meanwhile resets once, without itself.
        m_in_azzera = true;
        Dati_causale(m_causale_predefinita, false);
        m_in_azzera = false;
    }
    // With a causal applied the user goes on to the customer; without one the causal must come
    // first.
    if (completo)
        (m_sch->testata.causale > 0 ? static_cast<QWidget *>(ED_CLIENTE) : AE_CODCAUSA)->setFocus();
}

void TFM_GESOFF::Aggiorna_consegne()
{
    Pulsanti_consegna(!m_sch->Fatturata());
}

void TFM_GESOFF::Pulsanti_consegna(bool abilita)
{
    // Shown when available and the sheet can still be handed over.
    const auto attiva = [this](const char *voce) { return !Voce_attiva || Voce_attiva(QString::fromLatin1(voce)); };
    // A button needs three things: a sheet still open to hand-over, a single matching causal and
    // an active menu entry. When no Voce_attiva callback is set the entry counts as active.
    // Unloading and sale depend on the same entry, "gesmov".
    TB_FATTURA->setVisible(abilita && m_causale_fattura > 0 && attiva("gesfat"));
    TB_RICEVUTA->setVisible(abilita && m_causale_ricevuta > 0 && attiva("gesric"));
    TB_SCARICO->setVisible(abilita && m_causale_scarico > 0 && attiva("gesmov"));
    TB_VENDITA->setVisible(abilita && m_causale_vendita > 0 && attiva("gesmov"));
    for (ui::ToolButton *b : {TB_FATTURA, TB_RICEVUTA, TB_VENDITA, TB_SCARICO})
        b->setEnabled(abilita);
}

// The grid pages hide the document buttons. Visibility is also a condition elsewhere: F11 and F12
// test their button, and Elimina leaves when TB_ELIMINA is hidden, so what is hidden here is out
// of reach of those keys too.
void TFM_GESOFF::Barra_pagina(QWidget *pagina)
{
    const bool griglia = pagina == TS_CORPO || pagina == dxTS_TEMPI;
    const bool fatturata = m_sch->Fatturata();
    for (ui::ToolButton *b : {TB_PULIZIA, TB_CONF, TB_TOTALE, TB_ATTIVASTAMPA})
        b->setVisible(!griglia);
    TB_ELIMINA->setVisible(!griglia && Caricato && !fatturata);
    Pulsanti_consegna(!griglia && !fatturata);
    SB_INFO->setPanelText(0, Testo_documento);
    if (!griglia)
        SB_INFO->setPanelText(1, QString());
}

// Locks or opens the customer, the conditions and the whole vehicle and other-data pages. ED_SIGLA
// and AE_MECCANICO are not in the list and are left as they are. The deposit needs deposits in use
// as well, so enabling the header does not open an empty combo.
void TFM_GESOFF::Abilita_testata(bool abilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{PN_CLIENTE, CB_RICFAT, CB_LISTINO, AE_SCONTO1, AE_SCONTO2,
                                                       AE_PAGAMENTO, AE_SCONTOPAG, dxTS_SCHEDA, dxTS_ALTRI})
        w->setEnabled(abilita);
    CB_DEPUSCITA->setEnabled(abilita && m_depositi);
    for (QWidget *b : {BTR_CLIENTE, BTR_PAGAMENTO})
        b->setEnabled(abilita);
}

// Being invoiced comes before the stored letter, so an invoiced sheet shows "Fatturata" whatever
// testata.stato holds. Letters other than "F" and "S" count as open.
void TFM_GESOFF::Mostra_stato()
{
    const QString s = m_sch->Fatturata() ? QStringLiteral("F") : m_sch->testata.stato;
    PN_D_STATO->setText(s == u"F"   ? QStringLiteral("Fatturata")
                        : s == u"S" ? QStringLiteral("Chiusa o Annullata")
                                    : QStringLiteral("Aperta"));
}

// Applies a causal to the sheet. With caricamento, used while a stored sheet is loading, it skips
// the restart, the deposit and the focus, because those values come from the record. On an
// unusable causal it shows a message, resets the form and returns false.
bool TFM_GESOFF::Dati_causale(int record, bool caricamento)
{
    Tabella &c = m_sch->Tabella_di(QStringLiteral("CAUSAMAG"));
    c.Refresh();
    // The comma operator moves to the record after the range tests have passed and before the
    // deleted mark is read. Turning the order round would read a record that may not exist.
    if (record <= 0 || uint32_t(record) > c.RecCount() || (c.Go(uint32_t(record)), c.IsDeleted())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale \"") + QString::number(record) +
                         QStringLiteral("\" inesistente in archivio"));
        Azzera_variabili(true);
        return false;
    }
    if (c.GetTrimString("TIPO").toUpper() != u"T") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo Causale n° ") + QString::number(record) +
                         QStringLiteral(" incongruente. Impossibile visualizzare il documento"));
        Azzera_variabili(true);
        return false;
    }
    // Take number 12 and a date typed, then causal 5: the reset empties everything, 12 and the
    // date are put back, and causal 5 is applied below. Keeping these two lets Uscita_campo look
    // for a stored sheet with that number, date and causal. A customer already taken is lost.
    if (!caricamento && !m_in_azzera) {
        // A new sheet starts over on the causal taken, keeping the number
        // and date typed.
        const QString numero = AE_NUMERO->text();
        const QDate data = ME_DATA->date();
        m_in_azzera = true;
        Azzera_variabili(true);
        m_in_azzera = false;
        AE_NUMERO->setText(numero);
        ME_DATA->setDate(data);
        // The reset may have moved the causal table, and the fields read below must come from the
        // causal taken.
        c.Go(uint32_t(record));
    }
    m_sch->testata.causale = record;
    // A suspension of the price rule belongs to the causal under which it was made, so it ends
    // here.
    m_sch->regola_blocco_sospesa = false;
    // Must be read after the reset above, which empties m_modulo. Modello_documento uses it as the
    // print form.
    m_modulo = c.GetTrimString("MODULO");
    AE_CODCAUSA->setValue(record);
    PN_D_CAUSALE->setText(c.GetTrimString("DESC"));
    if (!caricamento) {
        // The causal's deposit is used when it lies between 1 and 32, else the user's, else 1.
        // With 0 on the causal and 4 for the user the combo goes to 4; with 0 on both it goes to
        // 1.
        int deposito = c.GetInteger("DEPOSITO");
        if (deposito < 1 || deposito > 32)
            deposito = Sessione_corrente().Deposito_utente;
        if (m_depositi)
            CB_DEPUSCITA->setCurrentIndex(deposito >= 1 && deposito <= 32 ? deposito : 1);
        Testo_documento = m_sch->Testo_stato();
        SB_INFO->setPanelText(0, Testo_documento);
        AE_CODCAUSA->setFocus();
    }
    return true;
}

// Takes a customer into the sheet. Called interactively on a new sheet it also brings the
// customer's discounts, payment and price list to the form. For a loaded sheet those stay as
// stored, and just the customer's own data is shown.
bool TFM_GESOFF::Dati_Cliente(uint32_t record, bool interattivo)
{
    Scheda_lavoro &s = *m_sch;
    if (!Cliente_ammesso(record, interattivo,
                         QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente")))
        return false;
    Tabella &c = s.Tabella_di(QStringLiteral("CLIENTI"));
    s.Applica_cliente(record, interattivo && !Caricato);
    s.nome_cliente = s.cliente.nome;
    {
        // ESE_IVA counts only as an exemption code of sales.
        Codice_cercato esenzione{
            .codice = s.cliente.esenzione,
            .tabella = &s.Tabella_di(QStringLiteral("TAB_IVA")),
            .filtro_xbase = QStringLiteral("!EMPTY(ESENZIONE) .AND. UPPER(ACC4)=\"V\" .AND. EMPTY(ALIQUOTA)"),
            .filtro_sql = QStringLiteral("((ESENZIONE IS NOT NULL) AND (UPPER(ACC4)='V') AND (ALIQUOTA IS NULL))")};
        // A code that isn't found under the filter is emptied, so an ordinary VAT code in the
        // customer's record doesn't pass for an exemption. The copy in esenzione_cliente has to be
        // taken after this step.
        s.cliente.esenzione = !s.cliente.esenzione.isEmpty() && Cerca_codice_iva(esenzione) > 0
                                  ? esenzione.codice_trovato.trimmed().toUpper()
                                  : QString();
    }
    s.esenzione_cliente = s.cliente.esenzione;
    Mostra_cliente();
    {
        // The e-invoice recipient code; none given: Italian or foreign.
        c.Go(record);
        // A given code is shown as it is. Without one, country "FR" gives "XXXXXXX", while "IT" or
        // a blank country gives "0000000", so a customer with no country counts as Italian.
        const QString iso = c.GetTrimString("CODISO").toUpper();
        const QString indice = c.GetTrimString("INDICEPA");
        PN_D_INDICEPA->setText(!indice.isEmpty()               ? indice
                               : iso.isEmpty() || iso == u"IT" ? QStringLiteral("0000000")
                                                               : QStringLiteral("XXXXXXX"));
    }
    // From here on the widgets receive what Applica_cliente left in testata, for a new sheet in
    // the user's hands. A loaded sheet must not come here, or the customer's present conditions
    // would replace those it was written with.
    if (interattivo && !Caricato) {
        const Testata_cliente &t = s.testata;
        AE_SCONTO1->setValue(t.sconto1);
        AE_SCONTO2->setValue(t.sconto2);
        AE_PAGAMENTO->setValue(t.pagamento);
        AE_SCONTOPAG->setValue(t.scontopag);
        Tabella &cp = s.Tabella_di(QStringLiteral("CONDPAG"));
        LB_D_PAGAMENTO->setText(
            t.pagamento > 0 && Record_vivo(cp, uint32_t(t.pagamento)) ? cp.GetTrimString("PAGAMENTO") : QString());
        // NOTECLIFAT "Z": the customer's information sheet.
        Tabella &mag = s.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        if (!mag.Eof() && Campo_maiuscolo(mag, "NOTECLIFAT").contains(u'Z'))
            Informazioni_cliente_fornitore(c, int(record), true, false);
        const int listino = t.listino;
        // Lists count from 1 and combo positions from 0, so list 3 is position 2. The combo is
        // touched when the list differs, and m_in_listino is not raised, so this change is not
        // marked as the form's own.
        if (CB_LISTINO->currentIndex() + 1 != listino)
            CB_LISTINO->setCurrentIndex(listino - 1);
        c.Go(record);
        Controllo_partita_iva();
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Telai in corso ..."));
    // Renews the frames of this customer, which BTR_TELAIO lists and Telaio_cliente searches. Left
    // out, the vehicle search would still offer the previous customer's frames.
    s.Telai_cliente();
    SB_INFO->setPanelText(0, Testo_documento);
    if (interattivo)
        ED_CLIENTE->setFocus();
    return true;
}

// Keeps field, description and testata.meccanico in step: a live code sets all three, any other
// clears all three and returns false. A caller that wants to keep a code not found has to put it
// back afterwards.
bool TFM_GESOFF::Dati_meccanico(int codice)
{
    Tabella &m = m_sch->Tabella_di(QStringLiteral("MECCANI"));
    m.Refresh();
    if (codice > 0 && uint32_t(codice) <= m.RecCount()) {
        m.Go(uint32_t(codice));
        if (!m.IsDeleted()) {
            m_sch->testata.meccanico = codice;
            AE_MECCANICO->setValue(codice);
            LB_D_MECCANICO->setText(m.GetTrimString("NOMINATIVO"));
            return true;
        }
    }
    m_sch->testata.meccanico = 0;
    AE_MECCANICO->clear();
    LB_D_MECCANICO->clear();
    return false;
}

// Fills the vehicle fields from the record Telai() stands on, so the caller must have positioned
// it by a choice or a search. Mileage and condition are left alone. The internal frame is emptied,
// because a customer's vehicle is being entered.
void TFM_GESOFF::Mostra_veicolo_telai()
{
    Tabella &t = m_sch->Telai();
    ED_TELAIO->setText(t.GetTrimString("TELAIO"));
    ED_MARCA->setText(t.GetTrimString("MARCA"));
    ED_MODELLO->setText(t.GetTrimString("MODELLO"));
    ED_COLORE->setText(t.GetTrimString("COLORE"));
    ED_MOTORE->setText(t.GetTrimString("MOTORE"));
    ED_TARGA->setText(t.GetTrimString("TARGA"));
    AE_ANNO->setValue(t.GetInteger("ANNO"));
    ME_DATAINIGAR->setDate(t.GetDate("DATAINIGAR"));
    ME_DATAREV->setDate(t.GetDate("DATAREV"));
    ED_TELAIOINT->clear();
}

// Finds the customer by way of an earlier sheet of the vehicle and brings the vehicle along. With
// the customer panel disabled, as on an invoiced sheet, the button does nothing.
void TFM_GESOFF::BTR_CLITELClick()
{
    if (!PN_CLIENTE->isEnabled())
        return;
    Scheda_lavoro &s = *m_sch;
    Tabella &o = s.Tabella_di(QStringLiteral("OFFICINA"));
    Tabella &c = s.Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_schede_officina(o, &c, 7, true, {}, {});
    // The list is opened with order 7; order 1, by number, date and causal, is set again whether
    // or not a sheet was chosen.
    o.SetOrder(1);
    if (r > 0) {
        o.Go(uint32_t(r));
        const int mmcc = o.GetInteger("MMCC"), ssss = o.GetInteger("SSSS");
        c.Refresh();
        c.SetOrder(1);
        // The customer key is the two codes, four places each, one after the other. Both must be
        // above zero. A sheet whose customer is no longer found changes nothing on the form.
        if (mmcc > 0 && ssss > 0 && c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
            // The vehicle of the sheet chosen, read before the customer moves the tables.
            const QString telaio = o.GetTrimString("TELAIO"), marca = o.GetTrimString("MARCA"),
                          modello = o.GetTrimString("MODELLO"), colore = o.GetTrimString("COLORE"),
                          motore = o.GetTrimString("MOTORE"), targa = o.GetTrimString("TARGA"),
                          interno = o.GetTrimString("TELAIOINT");
            const int anno = o.GetInteger("ANNO");
            const QDate garanzia = o.GetDate("DATAINIGAR"), revisione = o.GetDate("DATAREV");
            s.cliente = {};
            s.testata.mmcc = s.testata.ssss = 0;
            // The vehicle is written after the customer has been accepted; if the customer is
            // refused the fields stay as they were. Mileage and condition are not brought over
            // from the earlier sheet, since they describe that visit.
            if (Dati_Cliente(c.RecNo(), true)) {
                ED_TELAIO->setText(telaio);
                ED_MARCA->setText(marca);
                ED_MODELLO->setText(modello);
                ED_COLORE->setText(colore);
                ED_MOTORE->setText(motore);
                ED_TARGA->setText(targa);
                AE_ANNO->setValue(anno);
                ED_TELAIOINT->setText(interno);
                ME_DATAINIGAR->setDate(garanzia);
                ME_DATAREV->setDate(revisione);
            }
        }
    }
    ED_CLIENTE->setFocus();
}

// Empties the vehicle data but leaves ED_TELAIO, the dates and the warranty card as they are. With
// interno the internal frame goes as well.
void TFM_GESOFF::Svuota_veicolo(bool interno)
{
    for (QLineEdit *e : {ED_MARCA, ED_MODELLO, ED_COLORE, ED_MOTORE, ED_TARGA, ED_CONDIZIONI})
        e->clear();
    for (ui::AlignEdit *e : {AE_ANNO, AE_KM})
        e->clear();
    if (interno)
        ED_TELAIOINT->clear();
}

// Shows the record MEZZITEL stands on. The frame goes to one of the two fields and the other is
// emptied, so a sheet refers to a customer's frame or to an internal one. The engine is cleared
// because it is not read from this table.
void TFM_GESOFF::Mostra_telaio_magazzino(bool interno)
{
    Tabella &m = m_sch->Tabella_di(QStringLiteral("MEZZITEL"));
    (interno ? ED_TELAIOINT : ED_TELAIO)->setText(m.GetTrimString("TELAIO"));
    ED_MARCA->setText(m.GetTrimString("MARCA"));
    ED_MODELLO->setText(m.GetTrimString("MODELLO"));
    ED_COLORE->setText(m.GetTrimString("COLORE"));
    ED_TARGA->setText(m.GetTrimString("TARGA"));
    AE_ANNO->setValue(m.GetInteger("ANNO"));
    ED_MOTORE->clear();
    (interno ? ED_TELAIO : ED_TELAIOINT)->clear();
}

void TFM_GESOFF::Lista_telai_magazzino(bool interno)
{
    Tabella &m = m_sch->Tabella_di(QStringLiteral("MEZZITEL"));
    m.Refresh();
    m.SetOrder(2);
    // Soft seek lands on the next higher key when the typed text is not found, so a partial frame
    // opens the list near its place. It is switched off at once, since other searches on the table
    // expect an exact match. Past the last key the list starts at the top.
    m.SetSoftSeek(true);
    m.Seek((interno ? ED_TELAIOINT : ED_TELAIO)->text().trimmed().toUpper());
    m.SetSoftSeek(false);
    if (m.Eof())
        m.GoTop();
    const bool scelto =
        !m.Eof() &&
        Apri_lista(
            m, {.titolo = QStringLiteral("Telai Interni"),
                .colonne = {
                    {.campo = QStringLiteral("TELAIO"),
                     .didascalia = QStringLiteral("Telaio"),
                     .larghezza = 230,
                     .ordine = 2,
                     .chiave = QStringLiteral("UPPER(\"°\")")},
                    {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 200},
                    {.campo = QStringLiteral("MODELLO"), .didascalia = QStringLiteral("Modello"), .larghezza = 100},
                    {.campo = QStringLiteral("COLORE"), .didascalia = QStringLiteral("Colore"), .larghezza = 100}}});
    if (scelto)
        Mostra_telaio_magazzino(interno);
    else
        Svuota_veicolo(interno);
    (interno ? ED_TELAIOINT : ED_TELAIO)->setFocus();
}

// Runs when a field is left and turns the typed value into an accepted one. Most branches return
// early when the value equals the one already in testata, so walking through the fields does not
// repeat searches or open lists.
void TFM_GESOFF::Uscita_campo(QWidget *w)
{
    Scheda_lavoro &s = *m_sch;
    if (w == AE_CODCAUSA) {
        const int codice = int(AE_CODCAUSA->value());
        // An unchanged causal must stop here: applying it again would restart a new sheet and lose
        // what was entered. Code 0 goes on and opens the list, as a sheet can't do without a
        // causal.
        if (codice != 0 && codice == s.testata.causale)
            return;
        Tabella &c = s.Tabella_di(QStringLiteral("CAUSAMAG"));
        c.Refresh();
        // The same conditions as in Dati_causale are tested here first, so a wrong code opens the
        // list and doesn't end in an error message and a reset.
        if (codice > 0 && uint32_t(codice) <= c.RecCount() && (c.Go(uint32_t(codice)), !c.IsDeleted()) &&
            c.GetTrimString("TIPO").toUpper() == u"T") {
            Dati_causale(codice, false);
        } else {
            QString descrizione;
            const int r = Cerca_causale(codice, descrizione, true, &c, QStringLiteral("UPPER(TIPO)='T'"),
                                        QStringLiteral("UPPER(TIPO)='T'"));
            if (r > 0)
                Dati_causale(r, false);
            else
                AE_CODCAUSA->setFocus();
        }
        // A causal taken with a number and a date may name a stored sheet.
    }
    if ((w == AE_NUMERO || w == ME_DATA || w == AE_CODCAUSA) && !Caricato) {
        const int numero = int(AE_NUMERO->value());
        // Number, date and causal together identify a sheet. Once all three are present the stored
        // one is searched, whichever of the three was filled last, and loaded if it exists; if
        // not, the user goes on with a new sheet.
        if (numero > 0 && ME_DATA->date().isValid() && s.testata.causale > 0) {
            Tabella &o = s.Tabella_di(QStringLiteral("OFFICINA"));
            o.Refresh();
            o.SetOrder(1);
            if (o.Seek(Numero_con_spazi(numero, 6) + Data_chiave(ME_DATA->date()) +
                       Numero_con_spazi(s.testata.causale, 3)))
                Carica_dati(o.RecNo());
        }
        return;
    }
    if (w == AE_MMCC) {
        // A new master code forgets the customer taken.
        const int mmcc = int(AE_MMCC->value());
        if (mmcc != 0 && mmcc == s.testata.mmcc)
            return;
        s.cliente = {};
        s.nome_cliente.clear();
        s.esenzione_cliente.clear();
        s.testata.mmcc = mmcc;
        s.testata.ssss = 0;
        AE_SSSS->clear();
        ED_CLIENTE->clear();
        for (QLabel *l : {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, PN_D_INDICEPA})
            l->clear();
        return;
    }
    // An empty name opens the list too.
    if (Cerca_cliente_digitato(w, true))
        return;
    if (w == AE_PAGAMENTO) {
        const int codice = int(AE_PAGAMENTO->value());
        if (codice != 0 && codice == s.testata.pagamento)
            return;
        // Code 0 means no payment and is passed on as such without opening a list. A code that
        // can't be applied leaves testata.pagamento at 0 and opens the list.
        if (codice == 0) {
            s.testata.pagamento = s.Applica_pagamento(0);
            LB_D_PAGAMENTO->clear();
            return;
        }
        Scegli_pagamento(codice, false);
        if (s.testata.pagamento == 0)
            Lista_pagamenti();
        return;
    }
    if (w == AE_MECCANICO) {
        // A code other than the mechanic taken, 0 included, not found: the list.
        const int codice = int(AE_MECCANICO->value());
        if (codice == s.testata.meccanico)
            return;
        if (codice == 0 || !Dati_meccanico(codice)) {
            // Dati_meccanico has just emptied the field on failure, and Lista_meccanici reads the
            // code from it, so the typed code is put back first.
            AE_MECCANICO->setValue(codice);
            Lista_meccanici();
        }
        return;
    }
    if (w == ED_TELAIOINT) {
        // With both frames empty there is no vehicle, so its data is cleared and no list is
        // opened.
        if (ED_TELAIO->text().trimmed().isEmpty() && ED_TELAIOINT->text().trimmed().isEmpty()) {
            Svuota_veicolo(true);
            ED_TELAIOINT->setFocus();
            return;
        }
        if (s.Telaio_magazzino(ED_TELAIOINT->text()))
            Mostra_telaio_magazzino(true);
        else
            Lista_telai_magazzino(true);
        return;
    }
    if (w == ED_TELAIO) {
        if (ED_TELAIO->text().trimmed().isEmpty() && ED_TELAIOINT->text().trimmed().isEmpty()) {
            for (QLineEdit *e : {ED_MARCA, ED_MODELLO, ED_COLORE, ED_MOTORE, ED_TARGA, ED_TELAIOINT, ED_CONDIZIONI})
                e->clear();
            for (ui::AlignEdit *e : {AE_ANNO, AE_KM})
                e->clear();
            ED_TELAIO->setFocus();
            return;
        }
        // A frame not found among the customer's stays as typed, without a message, so a vehicle
        // seen for the first time can be entered. The internal frame above is stricter: it must be
        // in stock or be chosen from the list.
        if (s.Telaio_cliente(ED_TELAIO->text()))
            Mostra_veicolo_telai();
    }
}

// Sorts the keys by where the focus is: labour grid, line grid or header pages. True means the key
// has been used up. Keys not treated here go on to DocumentForm, except from the labour grid,
// which ends with its own answer.
bool TFM_GESOFF::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // While a cell is being edited the focus is on an editor inside the grid, so children of the
    // grid count as the grid.
    const bool righe = DBG_ORD == w || DBG_ORD->isAncestorOf(w);
    const bool tempi = DBG_ORE == w || DBG_ORE->isAncestorOf(w);
    // The toolbar is disabled during loading and the total. Testing it here keeps the shortcuts
    // from starting a second operation in the meantime.
    const bool tasti = TB_TASTI->isEnabled();
    if (!righe && !tempi && e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab)) {
        // Changes the natural order of Enter and Tab for some fields; the first jump that applies
        // ends the search. With deposits in use CB_DEPUSCITA leads back to AE_MMCC; without them
        // CB_RICFAT does, since the disabled combo is left out.
        const auto salta = [&](QWidget *da, QWidget *a) { return Salta_campo(w, da, a, nullptr); };
        const bool cliente = Caricato || m_sch->cliente.record > 0;
        if (salta(AE_MECCANICO, ED_SIGLA) || salta(RB_LAVORI[14][2], ME_DATACON) ||
            salta(ED_SOSTIT[2], ED_INCONVE[0]) || (m_sch->Fatturata() && salta(ED_SIGLA, AE_MECCANICO)) ||
            (cliente && salta(ED_CLIENTE, AE_SCONTO1)) || (!m_depositi && salta(CB_RICFAT, AE_MMCC)) ||
            salta(CB_DEPUSCITA, AE_MMCC))
            return true;
    }
    // Focus moves when the page is already in front or when the change was allowed. If onChanging
    // refuses, for instance for want of a causal, the user stays where he was.
    const auto pagina = [&](QWidget *p, QWidget *fuoco) {
        if (PC_DOCUMENTO->currentPage() == p || PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(p)))
            if (fuoco)
                fuoco->setFocus();
    };
    // F2, F5 and F6: the header, the sheet and the other data pages.
    const auto tasto_pagina = [&](int tasto) {
        switch (tasto) {
        case Qt::Key_F2:
            pagina(TS_DATI, ED_SIGLA);
            return true;
        case Qt::Key_F5:
            pagina(dxTS_SCHEDA, ME_DATACAR);
            return true;
        case Qt::Key_F6:
            pagina(dxTS_ALTRI, ED_INCONVE[0]);
            return true;
        default:
            return false;
        }
    };
    if (tempi) {
        // The labour grid's own keys at rest.
        if (DBG_ORE->editorOpen())
            return false;
        if (tasto_pagina(e->key()))
            return true;
        switch (e->key()) {
        case Qt::Key_F9:
            // F9 leads to the lines. Ctrl+F9, the key for this page, is used up without effect
            // because the page is already shown.
            if (!(e->modifiers() & Qt::ControlModifier))
                pagina(TS_CORPO, nullptr);
            return true;
        case Qt::Key_F4:
            // House form of the document frame: a sheet with typed lines
            // asks before it is cleared.
            if (tasti && Ok_Pulizia())
                Azzera_variabili(true);
            return true;
        case Qt::Key_F10:
            // F10 saves from every page.
            if (tasti)
                Salva();
            return true;
        // Insert is used up here and goes no further.
        case Qt::Key_Insert:
            return true;
        default:
            return false;
        }
    }
    if (!righe && tasti) {
        if (tasto_pagina(e->key()))
            return true;
        switch (e->key()) {
        case Qt::Key_F9:
            // Ctrl+F9 (without Shift) the labour times; F9 the lines.
            if (e->modifiers() == Qt::ControlModifier)
                pagina(dxTS_TEMPI, nullptr);
            else
                pagina(TS_CORPO, nullptr);
            return true;
        case Qt::Key_F11:
            // The key follows its button: if that is hidden or disabled nothing is handed over,
            // yet the key is still used up and does not reach the base form.
            if (TB_FATTURA->isVisible() && TB_FATTURA->isEnabled())
                TB_CONFClick(Consegna_scheda::Fattura);
            return true;
        case Qt::Key_F12:
            if (TB_RICEVUTA->isVisible() && TB_RICEVUTA->isEnabled())
                TB_CONFClick(Consegna_scheda::Ricevuta);
            return true;
        default:
            break;
        }
    }
    return DocumentForm::inputKeyDown(w, e);
}

bool TFM_GESOFF::Comando_ctrl(int tasto)
{
    // An invoiced sheet takes no price, lookup or import into its lines.
    if (m_sch->Fatturata()) {
        // Returning true uses the key up without running the command. The remaining letters go on
        // to the tests below and then to CustomerDocumentForm.
        switch (tasto) {
        case Qt::Key_L:
        case Qt::Key_K:
        case Qt::Key_B:
        case Qt::Key_I:
        case Qt::Key_W:
        case Qt::Key_F:
            return true;
        default:
            break;
        }
    }
    // The price lock keeps out the lookups and imports, and the price
    // lists of a locked line.
    if (m_sch->Regola_blocco_attiva()) {
        switch (tasto) {
        case Qt::Key_K:
        case Qt::Key_I:
        case Qt::Key_W:
        case Qt::Key_F:
        case Qt::Key_B:
        case Qt::Key_A:
            return true;
        case Qt::Key_L:
            // Reads BLOCCA from the line the buffer stands on, so a line that is not locked can
            // still be given another list price while the rule is active.
            if (DBG_ORD->rowCount() > 0 && m_sch->Buffer().GetInteger("BLOCCA") == 1)
                return true;
            break;
        default:
            break;
        }
    }
    return CustomerDocumentForm::Comando_ctrl(tasto);
}

// Keys of the line grid while no cell is open. True uses the key up, so for Insert and Delete it
// means the action is refused; false lets the grid carry it out.
bool TFM_GESOFF::Tasto_righe(QKeyEvent *e)
{
    if (DBG_ORD->editorOpen())
        return false;
    switch (e->key()) {
    case Qt::Key_Insert:
        // An invoiced or read-only sheet takes no new line.
        return m_sch->Fatturata() || m_sch->Sola_lettura();
    case Qt::Key_Delete:
        // nor marks or removes one.
        return m_sch->Fatturata();
    case Qt::Key_F2:
    case Qt::Key_F9:
        if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::ControlModifier) {
            PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(dxTS_TEMPI));
            return true;
        }
        // F2 and plain F9 both go back to the header from the lines, so F9 works as a switch
        // between the two. The focus moves after an allowed change.
        if (PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(TS_DATI)))
            ED_SIGLA->setFocus();
        return true;
    case Qt::Key_F5:
        if (PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(dxTS_SCHEDA)))
            ME_DATACAR->setFocus();
        return true;
    case Qt::Key_F6:
        if (PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(dxTS_ALTRI)))
            ED_INCONVE[0]->setFocus();
        return true;
    default:
        // Ctrl with a letter: the line commands.
        return Tasto_ctrl_documento(e);
    }
}

// The gate in front of the lines and labour pages. It has a side effect the name doesn't show: on
// success the header is read into testata, so the pages work with the conditions typed last.
bool TFM_GESOFF::Puo_entrare_corpo()
{
    if (!Causale_applicata(m_sch->testata.causale, AE_CODCAUSA))
        return false;
    Leggi_testata();
    return true;
}

// Copies the widgets into testata. Causal, mechanic and state are not read here, because they are
// written at the moment they are accepted; a code typed but not accepted must not slip in by this
// way.
void TFM_GESOFF::Leggi_testata()
{
    Testata_scheda_lavoro &t = m_sch->testata;
    // Number and date identify a stored sheet, so for a loaded one they are not taken from the
    // form again.
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
        t.data_digitata = ME_DATA->dateText();
    }
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // Must be worked out before the codes are zeroed below. With customer 12/345 taken, typing
    // 12/346 sets the flag and leaves 0/0 in testata; typing 12/0 leaves 0/0 without setting it,
    // as the code is incomplete.
    m_sch->cliente_diverso = mmcc != 0 && ssss != 0 && (mmcc != t.mmcc || ssss != t.ssss);
    if (mmcc != t.mmcc || ssss != t.ssss)
        t.mmcc = t.ssss = 0; // typed but not taken
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    // A payment that differs from the one accepted is stored as none, like the customer codes
    // above.
    t.pagamento = int(AE_PAGAMENTO->value()) == t.pagamento ? t.pagamento : 0;
    t.listino = CB_LISTINO->currentIndex() + 1;
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.ricfat = CB_RICFAT->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    t.datacar = ME_DATACAR->date();
    t.oracar = ED_ORACAR->text().trimmed();
    t.datacon = ME_DATACON->date();
    t.oracon = ED_ORACON->text().trimmed();
    t.telaio = ED_TELAIO->text().trimmed();
    t.telaioint = ED_TELAIOINT->text().trimmed();
    t.marca = ED_MARCA->text().trimmed();
    t.modello = ED_MODELLO->text().trimmed();
    t.colore = ED_COLORE->text().trimmed();
    t.motore = ED_MOTORE->text().trimmed();
    t.targa = ED_TARGA->text().trimmed();
    t.anno = int(AE_ANNO->value());
    t.km = int(AE_KM->value());
    t.condizioni = ED_CONDIZIONI->text().trimmed();
    const int lavoro = CB_T_LAV->currentIndex();
    // Back from position to letter: 2 is "G - Garanzia" and mid(1, 1) gives "G". The blank entry,
    // or no entry, gives an empty letter.
    t.t_lav = lavoro >= 1 ? Lettere_lavoro_scheda.mid(lavoro - 1, 1) : QString();
    t.altro = ED_ALTRO->text().trimmed();
    t.numcard = ED_NUMCARD->text().trimmed();
    t.t_annogar = int(AE_T_ANNOGAR->value());
    t.datainigar = ME_DATAINIGAR->date();
    t.t_tag = int(AE_T_TAG->value());
    t.datarev = ME_DATAREV->date();
    t.int_alt = ED_INT_ALT->text().trimmed();
    t.doc_lib = CK_DOC_LIB->isChecked();
    t.doc_cdp = CK_DOC_CDP->isChecked();
    t.doc_bol = CK_DOC_BOL->isChecked();
    t.doc_ass = CK_DOC_ASS->isChecked();
    t.int_mec = CK_INT_MEC->isChecked();
    t.int_ele = CK_INT_ELE->isChecked();
    t.int_car = CK_INT_CAR->isChecked();
    for (size_t i = 0; i < 3; ++i) {
        t.inconve[i] = ED_INCONVE[i]->text().trimmed();
        t.lavori[i] = ED_LAVORI[i]->text().trimmed();
        t.sostit[i] = ED_SOSTIT[i]->text().trimmed();
    }
    // The 45 boxes are packed into one string, built from empty each time so that removed marks
    // disappear. Mostra_testata unpacks it with Lavoro_spuntato using the same item numbers and
    // letters.
    QString lavori;
    for (int n = 0; n < 15; ++n)
        for (int k = 0; k < 3; ++k)
            Spunta_lavoro(lavori, n + 1, Spunte_scheda[k], RB_LAVORI[size_t(n)][size_t(k)]->isChecked());
    t.lavori_check = lavori;
    t.depuscita = m_depositi ? CB_DEPUSCITA->currentIndex() : 0;
    m_sch->nome_cliente = ED_CLIENTE->text().trimmed();
}

// The reverse of Leggi_testata, for a loaded sheet. Customer, mechanic, causal and the payment
// description are left to Carica_dati, which has to look them up in their tables.
void TFM_GESOFF::Mostra_testata()
{
    const Testata_scheda_lavoro &t = m_sch->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    ED_SIGLA->setText(t.sigla);
    m_in_listino = true;
    // Lists run from 1 to 30; a stored number outside that range shows the first list.
    CB_LISTINO->setCurrentIndex(t.listino >= 1 && t.listino <= 30 ? t.listino - 1 : 0);
    m_in_listino = false;
    AE_SCONTO1->setValue(t.sconto1);
    AE_SCONTO2->setValue(t.sconto2);
    AE_SCONTOPAG->setValue(t.scontopag);
    AE_PAGAMENTO->setValue(t.pagamento);
    CB_RICFAT->setCurrentIndex(t.ricfat.toUpper() == u"S" ? 1 : 0);
    if (m_depositi)
        CB_DEPUSCITA->setCurrentIndex(t.depuscita);
    ME_DATACAR->setDate(t.datacar);
    ED_ORACAR->setText(t.oracar);
    ME_DATACON->setDate(t.datacon);
    ED_ORACON->setText(t.oracon);
    ED_TELAIO->setText(t.telaio);
    ED_TELAIOINT->setText(t.telaioint);
    ED_MARCA->setText(t.marca);
    ED_MODELLO->setText(t.modello);
    ED_COLORE->setText(t.colore);
    ED_MOTORE->setText(t.motore);
    ED_TARGA->setText(t.targa);
    AE_ANNO->setValue(t.anno);
    AE_KM->setValue(t.km);
    ED_CONDIZIONI->setText(t.condizioni);
    // An empty or unknown letter gives -1 and so the blank entry. "R" is found at 2 and shown at
    // position 3, after the blank, "T" and "G" entries.
    const qsizetype lavoro = t.t_lav.isEmpty() ? -1 : Lettere_lavoro_scheda.indexOf(t.t_lav.toUpper());
    CB_T_LAV->setCurrentIndex(lavoro >= 0 ? int(lavoro) + 1 : 0);
    ED_ALTRO->setText(t.altro);
    ED_NUMCARD->setText(t.numcard);
    AE_T_ANNOGAR->setValue(t.t_annogar);
    ME_DATAINIGAR->setDate(t.datainigar);
    AE_T_TAG->setValue(t.t_tag);
    ME_DATAREV->setDate(t.datarev);
    ED_INT_ALT->setText(t.int_alt);
    CK_DOC_LIB->setChecked(t.doc_lib);
    CK_DOC_CDP->setChecked(t.doc_cdp);
    CK_DOC_BOL->setChecked(t.doc_bol);
    CK_DOC_ASS->setChecked(t.doc_ass);
    CK_INT_MEC->setChecked(t.int_mec);
    CK_INT_ELE->setChecked(t.int_ele);
    CK_INT_CAR->setChecked(t.int_car);
    for (size_t i = 0; i < 3; ++i) {
        ED_INCONVE[i]->setText(t.inconve[i]);
        ED_LAVORI[i]->setText(t.lavori[i]);
        ED_SOSTIT[i]->setText(t.sostit[i]);
    }
    for (int n = 0; n < 15; ++n)
        for (int k = 0; k < 3; ++k)
            RB_LAVORI[size_t(n)][size_t(k)]->setChecked(Lavoro_spuntato(t.lavori_check, n + 1, Spunte_scheda[k]));
    PN_D_NUMDOC->setText(t.numdoc > 0 ? QString::number(t.numdoc) : QString());
    PN_D_DATADOC->setText(Data_testo(t.datadoc));
}

// Replaces the form's contents with a stored sheet. It returns false, with the form reset to a new
// sheet, when the record is gone, its causal is unusable or the load fails. With interattivo false
// the notice about an invoiced sheet is left out.
bool TFM_GESOFF::Carica_dati(uint32_t record, bool interattivo)
{
    Azzera_variabili(true);
    // Keeps buttons and shortcuts out while the form is half filled. Every way out of the method
    // has to enable it again, the failed one included.
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    // The reset has just attached the tables of an empty sheet; they are released again while
    // Carica_record fills them.
    DBG_ORD->attachTable(nullptr);
    DBG_ORE->attachTable(nullptr);
    Scheda_lavoro &s = *m_sch;
    Tabella &o = s.Tabella_di(QStringLiteral("OFFICINA"));
    o.Refresh();
    int causale = 0;
    if (Record_vivo(o, record))
        causale = o.GetInteger("CODCAUSA");
    // The order is deliberate: the causal is applied before the record is loaded, and a failure at
    // any point skips the rest. A missing or deleted record leaves causale at 0 and ends here too.
    if (causale <= 0 || !Dati_causale(causale, true) || !s.Carica_record(record)) {
        TB_TASTI->setEnabled(true);
        Azzera_variabili(true);
        return false;
    }
    // Set before the customer is shown, so that the methods called below treat the sheet as stored
    // and keep its own conditions.
    Caricato = true;
    const Testata_scheda_lavoro &t = s.testata;
    Mostra_testata();
    const bool fatturata = s.Fatturata();
    {
        const QSignalBlocker blocco(RB_ANNCHI);
        RB_ANNCHI->setChecked(!fatturata && t.stato == u"S");
    }
    Mostra_stato();
    if (fatturata && interattivo)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nScheda già Contabilizzata.\n\nSarà possibile effettuare "
                                        "solo modifiche per i Tempi di Lavorazione,\noppure ristampare la scheda"));
    if (s.cliente.record > 0) {
        Dati_Cliente(s.cliente.record, false);
    } else {
        // The stored codes are shown even though the customer no longer exists, so the user can
        // see which one the sheet referred to.
        AE_MMCC->setValue(t.mmcc);
        AE_SSSS->setValue(t.ssss);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    }
    Tabella &cp = s.Tabella_di(QStringLiteral("CONDPAG"));
    cp.Refresh();
    if (t.pagamento > 0 && Record_vivo(cp, uint32_t(t.pagamento)))
        LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
    else if (t.pagamento != 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    if (t.meccanico > 0) {
        const int meccanico = t.meccanico;
        if (!Dati_meccanico(meccanico)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Meccanico inesistente"));
            // Dati_meccanico has cleared the code. Putting it back in both places keeps the stored
            // value and lets the check in controlli_testata, which compares the two, pass on
            // saving.
            s.testata.meccanico = meccanico;
            AE_MECCANICO->setValue(meccanico);
        }
    }
    // The three fields that identify the sheet are locked even when it can be edited;
    // Azzera_variabili opens them again.
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    AE_CODCAUSA->setEnabled(false);
    Abilita_testata(!fatturata && !s.Sola_lettura());
    RB_ANNCHI->setEnabled(!fatturata && !s.Sola_lettura());
    TB_ELIMINA->setVisible(!fatturata);
    Pulsanti_consegna(!fatturata);
    // The grids are attached at the end, when tables, header and locks are all in place, so the
    // first painting and the first edit test find a complete sheet.
    DBG_ORD->attachTable(&s.Buffer());
    DBG_ORE->attachTable(&s.Tempi());
    Testo_documento = s.Testo_stato();
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    Aggiorna_tempi();
    TB_TASTI->setEnabled(true);
    (fatturata ? static_cast<QWidget *>(ED_SIGLA) : AE_MECCANICO)->setFocus();
    return true;
}

// Checks a typed cell of the lines and may rewrite valore before it is stored; false refuses the
// entry. Some branches also write to other fields of the line, so the buffer is placed on r before
// anything else.
bool TFM_GESOFF::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Scheda_lavoro &s = *m_sch;
    Tabella &b = s.Buffer();
    b.Go(r);
    // A line whose kind or special code changes starts blank (its link to
    // the stored line kept).
    const auto svuota = [&] {
        // Azzera_riga may move the buffer, so it is put back on the line for the tests that
        // follow.
        s.Azzera_riga();
        b.Go(r);
    };
    if (campo == u"TIPO") {
        Controlla_tipo_riga(valore);
        // Compared after Controlla_tipo_riga has put the value in order. Confirming the same kind
        // keeps the line; a different one empties it, because code, price and quantity belonged to
        // the old kind.
        if (valore != b.GetTrimString("TIPO").toUpper())
            svuota();
        return true;
    }
    if (campo == u"ARTICOLO") {
        valore = valore.trimmed().toUpper();
        if (valore.isEmpty())
            return false;
        // These codes are accepted without a search in the articles. Typing the same one again
        // keeps the line, while changing to another starts it blank.
        if (valore == u".1" || valore == u".2" || valore == u".3" || valore == u".5") {
            if (valore != b.GetTrimString("ARTICOLO").toUpper())
                svuota();
            return true;
        }
        // Found by the search mode (additional codes too), else chosen in
        // the articles list.
        return Controlla_articolo_riga(valore);
    }
    if (campo == u"DESC")
        return Controlla_descrizione_riga(r, valore);
    if (campo == u"UM" && Unita_omaggio(valore.trimmed().toUpper())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce"));
        return false;
    }
    bool ok = true;
    // The return value tells whether the field was one of those handled there, and ok carries the
    // verdict. The two must not be mixed up: a handled field may well be refused.
    if (Controlla_um_iva(campo, valore, ok))
        return ok;
    if (campo == u"QTA") {
        const double qta = Stringa_in_numero(valore);
        if (qta < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        // A labour code's quantity is also its worked hours, when none yet.
        if (b.GetDouble("ORE") == 0 && b.GetTrimString("TIPO").toUpper() == u"V" &&
            s.Codice_manodopera(b.GetTrimString("ARTICOLO"))) {
            // Happens while ORE is still 0: a quantity of 1.5 on a labour code gives 1.5 hours,
            // and raising the quantity to 2 later leaves the hours at 1.5, as they may have been
            // corrected by hand.
            b.ReplaceDouble("ORE", qta);
            b.Commit();
        }
        return true;
    }
    if ((campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") && Stringa_in_numero(valore) < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
        return false;
    }
    if (campo == u"ORE" && Stringa_in_numero(valore) < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
        return false;
    }
    if (campo == u"GARANZIA") {
        Controlla_garanzia_riga(valore);
        return true;
    }
    if (campo == u"IMPORTO") {
        // The price and discounts that give the typed amount; the amount
        // itself is written as typed and recomputed from them.
        const double importo = Stringa_in_numero(valore);
        // Must be kept before the amount is turned into a price, because the handler that runs
        // after the write compares it with the new price to decide on the check against cost.
        m_prezzo_digitato = b.GetDouble("PREZZO");
        // Leaving the cell with the same amount changes nothing, and the question about VAT does
        // not come up.
        if (importo == b.GetDouble("IMPORTO"))
            return true;
        return Importo_digitato_riga(b, s.Tabella_di(QStringLiteral("TAB_IVA")), importo, [] {
            return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nL'importo selezionato è da ritenersi IVATO ?"),
                                   QStringLiteral(" Modifica Importo "), 292) == Si;
        });
    }
    return true;
}

void TFM_GESOFF::Salva()
{
    TB_CONFClick(Consegna_scheda::Nessuna);
}

// Saves the sheet, prints it if wanted, resets the form and then opens the next document when a
// hand-over was asked for. The steps depend on one another: printing needs the sheet still in
// memory, and the hand-over starts once the form is free.
void TFM_GESOFF::TB_CONFClick(Consegna_scheda consegna)
{
    Scheda_lavoro &s = *m_sch;
    // F10 saves from every page (the grid pages hide the button); the
    // hand-overs leave from a header page only.
    if (!TB_CONF->isEnabled() || !TB_TASTI->isEnabled())
        return;
    QWidget *pagina = PC_DOCUMENTO->currentPage();
    if (consegna != Consegna_scheda::Nessuna && (pagina == TS_CORPO || pagina == dxTS_TEMPI))
        return;
    if (!Vai_al_corpo(false))
        return;
    PC_DOCUMENTO->setCurrentPage(TS_DATI);
    // Read again just before saving, so changes made in the header after visiting the lines are
    // included.
    Leggi_testata();
    Abilita_pulsanti(false);
    DBG_ORD->attachTable(nullptr);
    DBG_ORE->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    // Kept from before the save, to tell the print whether the sheet was new or a reprint.
    const bool nuovo = !Caricato;
    if (!s.Salva(consegna)) {
        // The labour grid was detached above and gets its table back here, before
        // Salvataggio_fallito takes care of the rest. The sheet stays on the form so the user can
        // correct it.
        DBG_ORE->attachTable(&s.Tempi());
        Salvataggio_fallito();
        return;
    }
    // Taken now because the reset below starts a new document, and the hand-over still needs the
    // record of this one.
    const uint32_t record = s.Record_salvato();
    Registrato(QStringLiteral("Scheda"), s.testata.numero, s.testata.data, true);
    // If the archives can't be reopened, printing, reset and hand-over are all skipped, since each
    // of them reads tables.
    if (!Riapri_archivi())
        return;
    if (Stampa_attiva)
        Stampa(nuovo, false);
    Azzera_variabili(true);
    int causale = 0;
    QString voce;
    // Chooses the causal found at opening and the menu entry. For an invoice with causal 4 and
    // record 120 the call becomes Consegna("gesfat", 120, 4). A plain save leaves causale at 0 and
    // so opens nothing.
    switch (consegna) {
    case Consegna_scheda::Fattura:
        causale = m_causale_fattura;
        voce = QStringLiteral("gesfat");
        break;
    case Consegna_scheda::Ricevuta:
        causale = m_causale_ricevuta;
        voce = QStringLiteral("gesric");
        break;
    case Consegna_scheda::Scarico:
        causale = m_causale_scarico;
        voce = QStringLiteral("gesmov");
        break;
    case Consegna_scheda::Vendita:
        causale = m_causale_vendita;
        voce = QStringLiteral("gesmov");
        break;
    case Consegna_scheda::Nessuna:
        break;
    }
    if (causale > 0 && Consegna)
        Consegna(voce, record, causale);
}

LineDocumentForm::Archivio_copie TFM_GESOFF::Archivio() const
{
    return {QStringLiteral("SCHEDE_OFFICINA"), QStringLiteral("scheda_officina"), QStringLiteral("O"),
            QStringLiteral("MAILSCHEDE"), QStringLiteral("SCHEDA OFFICINA EMAIL")};
}

// Describes the print form of this sheet. It depends on m_modulo from the causal and on number and
// date in testata, all of which the reset clears or renews, so it must be asked for before that.
Modello_cliente TFM_GESOFF::Modello_documento()
{
    Modello_cliente m;
    m.modello = m_modulo;
    m.testata = QStringLiteral("OFFICINA");
    m.pipeline_testata = QStringLiteral("PP_OFFICINA");
    m.domanda_ristampa = QStringLiteral("Si vuole ristampare la Scheda ?");
    m.tipo_cartella = QStringLiteral("SCHEDE_OFFICINA");
    m.nome_pdf = Nome_pdf_cliente(m_sch->testata.numero, m_sch->testata.data, QStringLiteral("scheda_officina"));
    return m;
}

QString TFM_GESOFF::Sigla_documento() const
{
    return ED_SIGLA->text();
}

void TFM_GESOFF::Stampa(bool nuovo, bool email)
{
    Scheda_lavoro &s = *m_sch;
    // The record just saved comes first, else the one loaded. With neither, the sheet is not in
    // the archive and nothing is printed.
    const uint32_t record = s.Record_salvato() > 0 ? s.Record_salvato() : s.Record_testata();
    if (record == 0)
        return;
    const Totale_scheda T = s.Totale_documento();
    // The sheet's totals are copied into the structure used by the order print, which this form
    // shares; labour and cost have no place there and stay out.
    Totali_ordine totali;
    totali.tmer = T.merce;
    totali.tsco = T.sconto;
    totali.tnet = T.netto;
    totali.tspe = T.spese;
    totali.timp = T.imponibile;
    totali.tiva = T.iva;
    totali.tgen = T.totale;
    Stampa_cliente st;
    st.nuovo = nuovo;
    st.email = email;
    // Taken from the label, so the print must happen while the payment description is still on the
    // form.
    st.pagamento = LB_D_PAGAMENTO->text();
    Pdf_generato = Stampa_documento_fornitore({.doc = s,
                                               .record_testata = record,
                                               .anagrafica = QStringLiteral("CLIENTI"),
                                               .pipeline_anagrafica = QStringLiteral("PP_CLIENTI"),
                                               .record_anagrafica = s.cliente.record,
                                               .pagamento = s.testata.pagamento},
                                              Modello_documento(), st, totali, QString(), s.testata.data);
}

// Switches the writing of the attendance line on or off for a loaded sheet. It does nothing unless
// the folder read by Leggi_opzioni exists.
void TFM_GESOFF::Image17DblClick()
{
    Scheda_lavoro &s = *m_sch;
    const QString cartella = s.cartella_file.trimmed();
    if (!Caricato || cartella.isEmpty() || !QFileInfo(cartella).isDir())
        return;
    s.riga_file = !s.riga_file;
    Mostra_messaggio(s.riga_file ? QStringLiteral("ATTENZIONE ! Generazione File \" ATTIVATA \".")
                                 : QStringLiteral("ATTENZIONE ! Generazione File \" DISATTIVATA \"."));
}

void TFM_GESOFF::Image11DblClick()
{
    // The folder is read at the next opening of the form.
    IniFile ini(std::filesystem::path(
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("SchedeOfficina.ini")).toStdString()));
    // Cancelling the folder choice gives an empty text and leaves the file as it was. The new
    // folder is written to SchedeOfficina.ini, which Leggi_opzioni copies over the options of
    // CONTROLLI, so it takes effect from there.
    const QString scelta = ui::fileDialogs().folder(QStringLiteral("Cartella del file OFFICINA.TXT"),
                                                    ini.readString(QStringLiteral("AREA"), QStringLiteral("AREA")));
    if (scelta.isEmpty())
        return;
    ini.writeString(QStringLiteral("AREA"), QStringLiteral("AREA"), QDir::toNativeSeparators(scelta));
    QString errore;
    if (!ini.save(&errore))
        Mostra_messaggio(errore);
}

void TFM_GESOFF::TB_ATTIVASTAMPAClick()
{
    // The answer holds for the following saves as well, until the question is answered
    // differently.
    Stampa_attiva = Chiedi_conferma(QStringLiteral("Si vuole attivare la stampa della Scheda ?"),
                                    QStringLiteral(" Stampa "), 292) == Si;
}

// Deletes the loaded sheet after confirmation. The hidden button also stops F3 on the grid pages,
// where Delete refers to lines. The form is reset once the archives have been reopened.
void TFM_GESOFF::Elimina()
{
    Scheda_lavoro &s = *m_sch;
    // F3 as the button: on a header page of a loaded sheet not invoiced.
    if (!Caricato || s.Fatturata() || !TB_ELIMINA->isVisible())
        return;
    Vai_al_corpo(false);
    if (!Conferma_eliminazione(QStringLiteral("Scheda"), QStringLiteral("ED_SIGLA"), [&s] { return s.Elimina(); }))
        return;
    if (Riapri_archivi())
        Azzera_variabili(true);
}

// Changes the state of a loaded sheet by hand, after the password. The sheet is then loaded again,
// because locks, buttons and status texts all depend on the state.
void TFM_GESOFF::Image41DblClick()
{
    Scheda_lavoro &s = *m_sch;
    if (!Caricato)
        return;
    if (!Password_operazione())
        return;
    const int scelta = Scelta_cambio_stato({QStringLiteral("Aperta"), QStringLiteral("Fatturata"),
                                            QStringLiteral("Annullata o Chiusa"), QStringLiteral("Abbandona")});
    // Choices 1 to 3 match the letters of "AFS": the third, "Annullata o Chiusa", gives mid(2, 1),
    // that is "S". The fourth, or a closed window, leaves the sheet alone.
    if (scelta < 1 || scelta > 3)
        return;
    // Read before the archives are reopened, as it is needed to load the same sheet again.
    const uint32_t record = s.Record_testata();
    if (!s.Cambia_stato(QStringLiteral("AFS").mid(scelta - 1, 1)))
        return;
    Riapri_archivi();
    Carica_dati(record, true);
}

void TFM_GESOFF::Totale()
{
    Totale_documento(true);
}

// Works out the total and, with mostra, opens the summary. Without mostra it returns the figure
// silently, with no message even when there are no lines, in which case the result is 0.
double TFM_GESOFF::Totale_documento(bool mostra)
{
    Scheda_lavoro &s = *m_sch;
    Tabella &b = s.Buffer();
    bool righe = false;
    // Looks for one line that is not deleted and stops at the first. RecCount alone would not do,
    // since it counts deleted records too.
    for (uint32_t i = 1; i <= b.RecCount() && !righe; ++i) {
        b.Go(i);
        righe = !b.IsDeleted();
    }
    if (!righe) {
        if (mostra)
            Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale Scheda"));
        return 0;
    }
    // The discounts of the header enter the total, so the values on the form are read first, even
    // if the user has not left the page.
    Leggi_testata();
    if (!mostra)
        return s.Totale_documento().totale;
    TB_TASTI->setEnabled(false);
    const QString pannello = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    const Totale_scheda T = s.Totale_documento(true);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, pannello);
    // The discounts other than zero are joined for the caption, without useless decimals: "10,00"
    // and "5,50" give "Totale Sconto (% 10+5,50)". With none the caption has no bracket.
    QStringList sconti;
    for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG})
        if (e->value() != 0)
            sconti << e->text().trimmed().remove(QStringLiteral(",00"));
    const QString etichetta = sconti.isEmpty()
                                  ? QStringLiteral("Totale Sconto")
                                  : QStringLiteral("Totale Sconto (% ") + sconti.join(u'+') + QStringLiteral(")");
    // The cost rows: shown at once to an administrator or under ATINPTOT
    // "S", else after the summary's own password.
    Tabella &mag = s.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const bool costi = Sessione_corrente().Amministratore || (!mag.Eof() && Campo_maiuscolo(mag, "ATINPTOT") == u"S");
    // The mark decides how the three cost rows appear: "ZT" when they may be shown at once, "ZF"
    // when they wait for the password.
    const QString marca = costi ? QStringLiteral("ZT") : QStringLiteral("ZF");
    // Added to the cost, markup and margin captions alike, since the two percentages are worked
    // out from the same cost and are as incomplete as it is.
    const QString incompleto = T.costo_incompleto ? QStringLiteral(" ( incompleto )") : QString();
    // The rows follow the calculation, with the sign of each beside it. The amount due is worked
    // out here: a total of 122.00 less 2.50 of non-deductible VAT gives 119.50, rounded to two
    // decimals.
    Riepilogo_totali r;
    r.riga(QStringLiteral("Totale Merce"), T.merce, QStringLiteral("+"))
        .riga(etichetta, T.sconto, QStringLiteral("-"))
        .riga(QStringLiteral("TOTALE NETTO"), T.netto, QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Totale Spese"), T.spese, QStringLiteral("+"))
        .riga(QStringLiteral("Totale Imponibile"), T.imponibile, QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Totale IVA"), T.iva, QStringLiteral("+"))
        .riga(QStringLiteral("TOTALE DOCUMENTO"), T.totale, QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Iva non Detraibile"), T.iva_non_detraibile, QStringLiteral("-"))
        .riga(QStringLiteral("NETTO A PAGARE"), Arrotonda(2, T.totale - T.iva_non_detraibile), QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Manodopera"), T.manodopera, QString())
        .vuota()
        .vuota()
        .riga(QStringLiteral("Totale costo merce") + incompleto, T.costo, marca)
        .riga(QStringLiteral("% di Ricarico") + incompleto, Percentuale_ricarico(2, T.netto, T.costo), marca)
        .riga(QStringLiteral("% di Margine") + incompleto, Percentuale_differenza_prezzi(2, T.netto, T.costo), marca);
    Apri_riepilogo_totali(r);
    TB_TASTI->setEnabled(true);
    return T.totale;
}

} // namespace vorn
