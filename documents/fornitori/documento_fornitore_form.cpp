/*
 * Runs the header side of supplier orders and quotes: it builds the fields, looks up what is
 * typed, loads the chosen supplier's data and checks the header before lines or save. The members
 * fornitore, pagamento and commessa hold the last accepted values, and comparing them with the
 * screen tells whether a field changed. Uscita_testata tries a silent lookup first and falls back
 * on the BTR_ method that opens the list; for a supplier both paths end in dati_fornitore. Tables
 * and totals are reached through Documento(), so the controls and the document must exist before
 * these methods run.
 */
#include "documents/fornitori/documento_fornitore_form.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/ordini/documento_fornitore.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace vorn {

namespace {

// One condition in two syntaxes, rows with ESENZIONE filled and ACC4 equal to "A"; a change to one
// belongs in the other too.
const char *const kEsenzione = "!EMPTY(ESENZIONE) .AND. UPPER(ACC4)=\"A\"";
const char *const kEsenzioneSql = "((ESENZIONE IS NOT NULL) AND UPPER(ACC4)='A')";

// The separator belongs to the part and vanishes with it: "10100" with " - " gives "10100 - ", a
// blank field gives nothing.
QString parteFornitore(const QString &campo, const QString &dopo)
{
    return campo.trimmed().isEmpty() ? QString() : campo.trimmed() + dopo;
}

} // namespace

SupplierDocumentForm::SupplierDocumentForm(QWidget *owner, const QString &nome, const QString &titolo)
    : LineDocumentForm(owner, nome, titolo)
{
    // The lines page hides the toolbar; F10 saves from it all the same.
    Righe_senza_barra = true;
}

SupplierDocumentForm::~SupplierDocumentForm() = default;

Documento_base &SupplierDocumentForm::Documento_righe() const
{
    return Documento();
}

Totali_correnti &SupplierDocumentForm::Totali_righe() const
{
    return Documento().correnti;
}

void SupplierDocumentForm::Importo_riga(char segno)
{
    Documento().Importo_dettaglio(segno);
}

QString SupplierDocumentForm::Campo_errore() const
{
    return Documento().campo_errore;
}

bool SupplierDocumentForm::Riapri_documento()
{
    return Documento().Riapri_archivi();
}

// Returns the document's own FORNITOR table, moved to the current supplier, not a copy. The caller
// should read it before anything else moves that table.
Tabella *SupplierDocumentForm::Anagrafica_email()
{
    if (fornitore.record == 0)
        return nullptr;
    Tabella &t = Documento().Tabella_di(QStringLiteral("FORNITOR"));
    t.Refresh();
    t.Go(fornitore.record);
    return &t;
}

QString SupplierDocumentForm::Tipi_riga_griglia() const
{
    return Documento().Tipi_riga();
}

// The grid pointer is tested because the question can be asked before the lines page has its grid.
bool SupplierDocumentForm::Editor_aperto() const
{
    return DBG_ORD && DBG_ORD->editorOpen();
}

// Header ---------------------------------------------------------------------

void SupplierDocumentForm::Crea_testata(QFormLayout *f, const char *sigla)
{
    // One flag picks the wording for order or quote; the controls and their object names stay the
    // same, apart from the sigla field, whose name the caller gives.
    const bool ordine = Regole().ordine;
    PN_TITOLO =
        new QLabel(ordine ? QStringLiteral("ORDINE FORNITORE") : QStringLiteral("PREVENTIVO FORNITORE"), TS_DATI);
    PN_TITOLO->setObjectName(QStringLiteral("PN_TITOLO"));
    f->addRow(PN_TITOLO);
    AE_NUMERO = Riga_numero(f, TS_DATI, "AE_NUMERO", ordine ? "N° Ordine" : "N° Preventivo");
    AE_NUMERO->setMaxLength(6);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Documenti", [this] { BTR_NUMEROClick(); });
    ME_DATA = Riga_data(f, TS_DATI, "ME_DATA", "Data");
    ED_SIGLA = Riga_testo(f, TS_DATI, sigla, "Sigla", 3);
    // Created hidden and without a row in the layout; the state is shown by the label PN_D_STATO
    // below.
    CB_STATO = new ui::ComboBox(TS_DATI, QStringLiteral("CB_STATO"));
    CB_STATO->setVisible(false);
    PN_D_STATO = Riga_etichetta(f, TS_DATI, "PN_D_STATO", ordine ? "Stato" : "STATO PREVENTIVO");
    AE_COMMESSA = Riga_numero(f, TS_DATI, "AE_COMMESSA", "Commessa");
    AE_COMMESSA->setMaxLength(7);
    BTR_COMMESSA =
        Pulsante_ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa", [this] { BTR_COMMESSAClick(); });
}

void SupplierDocumentForm::Pulsante_modello(QFormLayout *f)
{
    JvImageSquare1 = new ui::ToolButton(QStringLiteral("Modello"), TS_DATI, QStringLiteral("JvImageSquare1"));
    JvImageSquare1->setToolTip(QStringLiteral("Modello di stampa del documento"));
    // Without focus the click leaves the cursor in the current field, so that field's exit
    // handling is not set off by it.
    JvImageSquare1->setFocusPolicy(Qt::NoFocus);
    QObject::connect(JvImageSquare1, &QAbstractButton::clicked, this, [this] { Image3DblClick(); });
    f->addRow(QString(), JvImageSquare1);
}

void SupplierDocumentForm::Crea_pannello_fornitore()
{
    PN_FORNITORE = new QWidget(TS_DATI);
    PN_FORNITORE->setObjectName(QStringLiteral("PN_FORNITORE"));
    auto *f = new QFormLayout(PN_FORNITORE);
    f->setContentsMargins(0, 0, 0, 0);
    AE_MMCC = Riga_numero(f, PN_FORNITORE, "AE_MMCC", "Mastro");
    AE_MMCC->setMaxLength(4);
    AE_SSSS = Riga_numero(f, PN_FORNITORE, "AE_SSSS", "Conto");
    AE_SSSS->setMaxLength(4);
    ED_FORNITORE = Riga_testo(f, PN_FORNITORE, "ED_FORNITORE", "Fornitore", 30);
    // This button and the next three all hang on ED_FORNITORE, so their order here is the order in
    // which they are added beside the name.
    BTR_FORNITORE =
        Pulsante_ricerca(ED_FORNITORE, "BTR_FORNITORE", "Ricerca il fornitore", [this] { BTR_FORNITOREClick(); });
    BTR_INFOFOR = Pulsante_ricerca(ED_FORNITORE, "BTR_INFOFOR", "Visualizza le informazioni aggiuntive del fornitore",
                                   [this] { Informazioni_fornitore(); });
    BTR_NEWFOR = Pulsante_ricerca(ED_FORNITORE, "BTR_NEWFOR", "Nuovo fornitore", [this] { Nuovo_fornitore(); });
    BTR_MODFOR = Pulsante_ricerca(ED_FORNITORE, "BTR_MODFOR", "Modifica fornitore", [this] { Modifica_fornitore(); });
    LB_D_RAGIONE = Riga_etichetta(f, PN_FORNITORE, "LB_D_RAGIONE");
    LB_D_INDIRIZZO = Riga_etichetta(f, PN_FORNITORE, "LB_D_INDIRIZZO");
    LB_D_TELEFONI = Riga_etichetta(f, PN_FORNITORE, "LB_D_TELEFONI");
    LB_D_RESPONSABILE = Riga_etichetta(f, PN_FORNITORE, "LB_D_RESPONSABILE");
    LB_D_RAPPRESENTANTE = Riga_etichetta(f, PN_FORNITORE, "LB_D_RAPPRESENTANTE");
    Pagina_dati()->addWidget(PN_FORNITORE);
}

std::pair<QWidget *, QFormLayout *> SupplierDocumentForm::Crea_dati_documento()
{
    const bool ordine = Regole().ordine;
    auto [dati, f] = Pagina_interna("dxTE_DATI", " dati documento ");
    AE_PAGAMENTO = Riga_numero(f, dati, "AE_PAGAMENTO", "Pagamento");
    AE_PAGAMENTO->setMaxLength(3);
    BTR_PAGAMENTO =
        Pulsante_ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il tipo pagamento", [this] { BTR_PAGAMENTOClick(); });
    LB_D_PAGAMENTO = Riga_etichetta(f, dati, "LB_D_PAGAMENTO");
    AE_SCONTOPAG = Riga_numero(f, dati, "AE_SCONTOPAG", "% Sconto pagamento", 2);
    ED_ESENZIONE = Riga_testo(f, dati, "ED_ESENZIONE", "Esenzione IVA", 4);
    BTR_ESENZIONE = Pulsante_ricerca(ED_ESENZIONE, "BTR_ESENZIONE", "Ricerca il codice di esenzione iva",
                                     [this] { BTR_ESENZIONEClick(); });
    LB_D_ESENZIONE = Riga_etichetta(f, dati, "LB_D_ESENZIONE");
    ED_NOTE = Riga_testo(f, dati, "ED_NOTE", ordine ? "Note" : "Alle cortese attenzione", 50);
    ED_NSRIF = Riga_testo(f, dati, "ED_NSRIF", ordine ? "Ns. riferimento / Porto" : "Ns. riferimento", 50);
    // The length depends on the kind as well as the caption: 50 characters on an order, 30 on a
    // quote.
    ED_VSRIF =
        Riga_testo(f, dati, "ED_VSRIF", ordine ? "Vs. riferimento / Corriere" : "Vs. riferimento", ordine ? 50 : 30);
    // Page and layout go back to the caller, which can append its own rows below the shared ones.
    return {dati, f};
}

void SupplierDocumentForm::Leggi_impostazioni()
{
    Documento_fornitore &d = Documento();
    Tabella &mag = d.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Defaults are set before the end-of-table test, so an empty TAB_MAG gives default settings
    // and not those of an earlier read. The grid gets the table in both cases, hence DBG_ORD must
    // already exist.
    m_imp = Impostazioni_fornitore();
    DBG_ORD->Inizio_righe(mag);
    if (mag.Eof())
        return;
    // The letters are read with different defaults: a blank MOD_CON2 does not mean whole
    // quantities, while a blank COSTODAFOR does mean the cost comes from the supplier, since just
    // "N" turns it off.
    m_imp.qta_intere = Campo_maiuscolo(mag, "MOD_CON2") == u"N";
    m_imp.costo_da_fornitore = Campo_maiuscolo(mag, "COSTODAFOR") != u"N";
    m_imp.decimali = Campo_maiuscolo(mag, "DECIMALI") == u"S";
    m_imp.gruusati = mag.FieldNum("GRUUSATI") > 0 ? mag.GetTrimString("GRUUSATI") : QString();
    m_imp.esecarusa = Campo_maiuscolo(mag, "ESECARUSA");
    m_imp.esescausa = Campo_maiuscolo(mag, "ESESCAUSA");
    m_imp.limiteoff = mag.FieldNum("LIMITEOFF") > 0 ? mag.GetDouble("LIMITEOFF") : 0;
    // The code is kept only if TAB_IVA has it; a blank or unknown one becomes an empty string, so
    // later code need not look it up again to know that it exists.
    const QString sco = Campo_maiuscolo(mag, "SCO_MERCE");
    m_imp.iva_sconto_merce =
        !sco.isEmpty() && Cerca_codice_iva(sco, &d.Tabella_di(QStringLiteral("TAB_IVA"))) > 0 ? sco : QString();
}

// Clears the remembered supplier, payment and job but not the texts on screen. The fields and
// buttons are enabled again here because a document shown earlier may have locked them.
void SupplierDocumentForm::Azzera_fornitore()
{
    fornitore = Fornitore_documento();
    pagamento = 0;
    commessa = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, AE_MMCC, AE_SSSS, AE_PAGAMENTO, ED_FORNITORE,
                                                       BTR_FORNITORE, BTR_NEWFOR, BTR_MODFOR})
        w->setEnabled(true);
    BTR_NUMERO->setVisible(true);
    BTR_PAGAMENTO->setVisible(true);
}

bool SupplierDocumentForm::canClose()
{
    // The question is asked when both flags are set and the program is not closing down; otherwise
    // Ok_Uscita decides.
    if (Domanda_sempre && Domanda_uscita_attiva && !Sessione_corrente().Chiusura_programma)
        return Conferma_uscita();
    return Ok_Uscita();
}

void SupplierDocumentForm::Pulsanti_pagina(QWidget *pagina)
{
    const bool corpo = pagina == TS_CORPO;
    std::vector<QWidget *> pulsanti{TB_CONF, TB_ELIMINA, TB_PULIZIA, TB_TOTALE, TB_EMAIL};
    for (QWidget *b : Pulsanti_propri())
        pulsanti.push_back(b);
    // The side pages are hidden while the lines page is current and come back with any other page.
    // Null entries in either list are skipped, so a form may leave out a page or a button.
    std::vector<QWidget *> pagine{Email.TS_EMAIL};
    for (QWidget *p : Pagine_laterali())
        pagine.push_back(p);
    for (QWidget *p : pagine)
        if (p)
            PC_DOCUMENTO->setPageVisible(p, !corpo);
    if (corpo) {
        for (QWidget *b : pulsanti)
            if (b)
                b->setVisible(false);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
        return;
    }
    TB_TOTALE->setVisible(true);
    TB_PULIZIA->setVisible(true);
    Mostra_pulsanti_dati();
    // The other pages get the buttons but keep the status texts they find; the document's text and
    // the F9 hint are written for the header page.
    if (pagina != TS_DATI)
        return;
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

void SupplierDocumentForm::Mostra_pulsanti_dati()
{
    TB_CONF->setVisible(true);
    TB_EMAIL->setVisible(true);
    // Deletion is offered just for a document that was loaded, not for one being entered.
    TB_ELIMINA->setVisible(Caricato);
}

bool SupplierDocumentForm::Controlli_testata_salva()
{
    const bool ordine = Regole().ordine;
    // A date typed short (its completion would change it) is refused, not
    // completed; one that does not read as a date is asked for below.
    const QString digitata = ME_DATA->dateText();
    if (!ME_DATA->date().isValid() && !digitata.trimmed().remove(u'.').isEmpty()) {
        // The completed text is a probe and is not written back: if completing changes what was
        // typed and yields a valid date, the save stops and campo_errore names the field to return
        // to.
        const QString completa = Completa_data(digitata);
        if (completa != digitata && Controllo_data(completa, false, true)) {
            Mostra_messaggio(ordine ? QStringLiteral("ATTENZIONE ! La data dell'ordine è errata.")
                                    : QStringLiteral("ATTENZIONE ! La data del Preventivo è errata."));
            Documento().campo_errore = QStringLiteral("ME_DATA");
            return false;
        }
    }
    // A payment code typed but not yet looked up must not pass as accepted: with pagamento 12 and
    // 15 in the box, 0 goes to the check.
    const int pagato = int(AE_PAGAMENTO->value()) == pagamento ? pagamento : 0;
    return Controlli_testata_fornitore(
        Regole().ordine ? Tipo_documento_fornitore::Ordine : Tipo_documento_fornitore::Preventivo, ME_DATA->date(),
        int(AE_MMCC->value()), int(AE_SSSS->value()), pagato, Documento().campo_errore, !Fornitore_pronto());
}

bool SupplierDocumentForm::Fornitore_pronto() const
{
    // A loaded record is not enough, the screen must still show its account. With 40/12 loaded and
    // 40/13 just typed the answer is false, until the lookup loads the new one.
    return fornitore.record > 0 && int(AE_MMCC->value()) != 0 && int(AE_SSSS->value()) != 0 &&
           int(AE_MMCC->value()) == fornitore.mmcc && int(AE_SSSS->value()) == fornitore.ssss;
}

void SupplierDocumentForm::Prendi_commessa(int numero)
{
    QString descrizione;
    int trovata = 0;
    Cerca_commessa(numero, descrizione, trovata, false, nullptr);
    // A negative result is stored as 0, so commessa 0 has one meaning: no job.
    commessa = std::max(trovata, 0);
}

bool SupplierDocumentForm::Puo_entrare_corpo()
{
    if (Fornitore_pronto())
        return true;
    // The message comes first and the focus after it, so that the cursor ends in AE_MMCC once the
    // box is closed.
    Mostra_messaggio(
        QStringLiteral("ATTENZIONE ! Selezionare il fornitore prima di accedere al dettaglio del documento"));
    Focus(QStringLiteral("AE_MMCC"));
    return false;
}

void SupplierDocumentForm::Elimina_documento(const QString &documento, const QString &campo_sigla,
                                             const std::function<bool()> &elimina)
{
    // Wraps the deletion alone, so the wait cursor covers the work and not the question that comes
    // before it.
    const auto sotto_clessidra = [&elimina] {
        const Clessidra clessidra;
        return elimina();
    };
    if (!Conferma_eliminazione(documento, campo_sigla, sotto_clessidra,
                               QStringLiteral("ATTENZIONE !\n\nEliminazione Documento. Confermi ?")))
        return;
    // The files go only after the deletion succeeded, so a refusal leaves them in place, and
    // before Azzera_variabili resets the form. If the tables cannot be opened again the reset is
    // skipped.
    Elimina_file_documento();
    if (Riapri_archivi())
        Azzera_variabili(true);
}

// Makes record the current supplier and shows it. With nuovo false it stops after the display, so
// a document being loaded keeps its own payment; with nuovo true it also checks the tax codes and
// brings in the supplier's defaults. The record must be a valid one, as found by a lookup or
// chosen in the list.
void SupplierDocumentForm::dati_fornitore(uint32_t record, bool nuovo)
{
    Tabella &f = Documento().Tabella_di(QStringLiteral("FORNITOR"));
    f.Refresh();
    f.Go(record);
    fornitore.record = record;
    fornitore.mmcc = f.GetInteger("MMCC");
    fornitore.ssss = f.GetInteger("SSSS");
    AE_MMCC->setValue(fornitore.mmcc);
    AE_SSSS->setValue(fornitore.ssss);
    ED_FORNITORE->setText(f.GetTrimString("RAG_SOC"));
    // Kept in upper case because Uscita_testata and BTR_FORNITOREClick compare it with the
    // upper-cased text of the field.
    fornitore.nome = f.GetTrimString("RAG_SOC").toUpper();
    // The "Email" page may not be built yet. When it is, the first address comes from the record
    // and the other four and the contact are emptied, so no address of the previous supplier
    // remains.
    if (Email.ED_EMAIL[0]) {
        Email.ED_EMAIL[0]->setText(f.GetTrimString("EMAIL").toLower());
        for (int i = 1; i < 5; ++i)
            Email.ED_EMAIL[i]->clear();
        Email.ED_CORATT->clear();
    }
    LB_D_RAGIONE->setText((f.GetTrimString("RAG_SOC") + QStringLiteral(" ") + f.GetTrimString("DE_AGG1")).trimmed());
    LB_D_INDIRIZZO->setText(parteFornitore(f.GetString("INDIRIZZO"), QStringLiteral(" - ")) +
                            parteFornitore(f.GetString("CAP"), QStringLiteral(" - ")) +
                            parteFornitore(f.GetString("LOCALITA"), QStringLiteral(" - ")) +
                            f.GetTrimString("PROVINCIA"));
    // Phone and mobile bring their own separator, the fax ends the line: numbers 123, 456 and 789
    // give "Tel. 123 - Cell. 456 - Fax 789".
    LB_D_TELEFONI->setText(
        parteFornitore(f.GetString("TELEFONO"), QStringLiteral(" - "))
            .prepend(f.GetTrimString("TELEFONO").isEmpty() ? QString() : QStringLiteral("Tel. ")) +
        (f.GetTrimString("CELLULARE").isEmpty()
             ? QString()
             : QStringLiteral("Cell. ") + f.GetTrimString("CELLULARE") + QStringLiteral(" - ")) +
        (f.GetTrimString("TELEFAX").isEmpty() ? QString() : QStringLiteral("Fax ") + f.GetTrimString("TELEFAX")));
    const QString resp =
        parteFornitore(f.GetString("RESPONSABI"), QStringLiteral(" - ")) +
        (f.GetTrimString("TELRES").isEmpty() ? QString() : QStringLiteral("Tel. ") + f.GetTrimString("TELRES"));
    // The heading is added when a name or a number is there; with both blank the label stays
    // empty.
    LB_D_RESPONSABILE->setText(resp.isEmpty() ? QString() : QStringLiteral(" Responsabile - ") + resp);
    const QString rap =
        parteFornitore(f.GetString("RAP_NOM"), QStringLiteral(" - ")) +
        (f.GetTrimString("RAP_TEL").isEmpty() ? QString() : QStringLiteral("Tel. ") + f.GetTrimString("RAP_TEL"));
    LB_D_RAPPRESENTANTE->setText(rap.isEmpty() ? QString() : QStringLiteral(" Rappresentante - ") + rap);
    if (!nuovo)
        return;
    const QString piva = f.GetTrimString("COD_PARTIV"), cf = f.GetTrimString("COD_FISCAL");
    if (piva.isEmpty() && cf.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fornitore senza Patita IVA e Codice Fiscale."));
    } else {
        Controllo_piva_cf(piva, true);
        Controllo_piva_cf(cf, true);
    }
    // Fornitore_scelto may move the table, so the record is selected again before PAGAMENTO is
    // read from it.
    Fornitore_scelto();
    f.Go(record);
    Mostra_pagamento(f.GetInteger("PAGAMENTO"));
    ED_FORNITORE->setFocus();
}

// Looks the code up without opening a list and shows the result. A code of 0 or an unknown one
// empties the code, the description and the discount, and leaves pagamento at 0, which callers
// test to decide whether to open the list.
void SupplierDocumentForm::Mostra_pagamento(int codice)
{
    Tabella &cp = Documento().Tabella_di(QStringLiteral("CONDPAG"));
    Numero_cercato c{.numero = codice, .lista = false, .tabella = &cp};
    const int r = codice > 0 ? Cerca_pagamento(c) : 0;
    pagamento = std::max(r, 0);
    if (pagamento > 0) {
        // The number found is used both as the record to go to and as the code shown.
        cp.Go(uint32_t(pagamento));
        AE_PAGAMENTO->setValue(pagamento);
        LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
        // A zero discount is shown as an empty box, which also removes the one left by the
        // previous payment.
        if (cp.GetDouble("SCONTO") != 0)
            AE_SCONTOPAG->setValue(cp.GetDouble("SCONTO"));
        else
            AE_SCONTOPAG->clear();
    } else {
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
        AE_SCONTOPAG->clear();
    }
}

void SupplierDocumentForm::Mostra_esenzione()
{
    // No filter here, unlike the field's exit: a code already on a document gets its description
    // even if the list would not offer it now.
    Codice_cercato c{.codice = ED_ESENZIONE->text().trimmed().toUpper(),
                     .tabella = &Documento().Tabella_di(QStringLiteral("TAB_IVA"))};
    LB_D_ESENZIONE->setText(!c.codice.isEmpty() && Cerca_codice_iva(c) > 0 ? c.descrizione : QString());
}

// Handles the exit of a header field and returns true when w was one of those known here, whether
// or not the value was found; false leaves w to the caller. Unchanged values return early in most
// branches, so tabbing through a loaded header does not reload the supplier's defaults over what
// was typed.
bool SupplierDocumentForm::Uscita_testata(QWidget *w)
{
    Documento_fornitore &d = Documento();
    if (w == AE_MMCC) {
        const int mmcc = int(AE_MMCC->value());
        if (mmcc != 0 && mmcc == fornitore.mmcc)
            return true;
        // A new mastro invalidates the whole supplier, yet it is remembered, so that leaving
        // AE_SSSS compares against it. A mastro of 0 comes here each time.
        fornitore = Fornitore_documento();
        fornitore.mmcc = mmcc;
        ED_FORNITORE->clear();
        AE_SSSS->clear();
        for (QLabel *l : {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_RESPONSABILE, LB_D_RAPPRESENTANTE})
            l->clear();
        return true;
    }
    if (w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        // The current pair again (0-0 with none current) changes nothing.
        const bool uguale = mmcc == fornitore.mmcc && ssss == fornitore.ssss;
        // One half of the account missing is an incomplete entry. With mastro 40 just typed,
        // fornitore is 40/0: leaving conto empty matches that pair, but 40 with 0 still opens the
        // list, while conto 12 goes to Trova_conto.
        const bool uno_zero = (mmcc == 0) != (ssss == 0);
        if (uguale && !uno_zero)
            return true;
        Conto_cercato c{.fornitor = &d.Tabella_di(QStringLiteral("FORNITOR")),
                        .mmcc = mmcc,
                        .ssss = ssss,
                        .tipo = QStringLiteral("F")};
        const int r = uno_zero ? 0 : Trova_conto(c);
        if (r > 0)
            dati_fornitore(uint32_t(r), true);
        else
            BTR_FORNITOREClick();
        return true;
    }
    if (w == ED_FORNITORE) {
        const QString nome = ED_FORNITORE->text().trimmed().toUpper();
        // An empty name never counts as unchanged; it skips the search and opens the list.
        if (!nome.isEmpty() && nome == fornitore.nome)
            return true;
        int mmcc = 0, ssss = 0;
        const int r =
            nome.isEmpty() ? 0 : Trova_ragione_sociale(d.Tabella_di(QStringLiteral("FORNITOR")), nome, mmcc, ssss);
        if (r > 0)
            dati_fornitore(uint32_t(r), true);
        else
            BTR_FORNITOREClick();
        return true;
    }
    if (w == AE_PAGAMENTO) {
        const int codice = int(AE_PAGAMENTO->value());
        if (codice == pagamento && pagamento > 0)
            return true;
        // Zero is a valid answer, no payment, and clears the shown data without opening the list.
        // A nonzero code that is not found does open it.
        if (codice == 0) {
            pagamento = 0;
            LB_D_PAGAMENTO->clear();
            AE_SCONTOPAG->clear();
            return true;
        }
        Mostra_pagamento(codice);
        if (pagamento == 0)
            BTR_PAGAMENTOClick();
        return true;
    }
    if (w == AE_COMMESSA) {
        const int numero = int(AE_COMMESSA->value());
        if (numero == commessa)
            return true;
        Prendi_commessa(numero);
        // Emptying the field removes the job quietly; the list opens for a number that was typed
        // and not found.
        if (numero != 0 && commessa == 0)
            BTR_COMMESSAClick();
        return true;
    }
    if (w == ED_ESENZIONE) {
        const QString codice = ED_ESENZIONE->text().trimmed().toUpper();
        // The exit accepts only codes passing the exemption filter; any other VAT code is treated
        // as not found and leads to the list.
        Codice_cercato c{.codice = codice,
                         .tabella = &d.Tabella_di(QStringLiteral("TAB_IVA")),
                         .filtro_xbase = QString::fromLatin1(kEsenzione)};
        if (codice.isEmpty() || Cerca_codice_iva(c) > 0)
            LB_D_ESENZIONE->setText(codice.isEmpty() ? QString() : c.descrizione);
        else
            BTR_ESENZIONEClick();
        return true;
    }
    return false;
}

void SupplierDocumentForm::BTR_FORNITOREClick()
{
    // Uscita_testata calls this too, so the test also stops the list from opening when the
    // supplier is locked.
    if (!BTR_FORNITORE->isEnabled() || !ED_FORNITORE->isEnabled())
        return;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    const QString nome = ED_FORNITORE->text().trimmed().toUpper();
    // Chooses search by name or by account from what changed. With 40/0 remembered, no name and
    // conto 12 typed, the names match but the pair differs, so it searches by account. With
    // nothing typed at all, names and pair agree and it searches by name. The same choice decides
    // where the focus returns when nothing is picked.
    const bool per_nome =
        nome != fornitore.nome || (fornitore.nome.isEmpty() && mmcc == fornitore.mmcc && ssss == fornitore.ssss);
    const int r =
        Apri_lista_fornitori(Documento().Tabella_di(QStringLiteral("FORNITOR")), nome, mmcc, per_nome ? 2 : 1, ssss);
    if (r > 0) {
        dati_fornitore(uint32_t(r), true);
        return;
    }
    (per_nome ? static_cast<QWidget *>(ED_FORNITORE) : AE_SSSS)->setFocus();
}

void SupplierDocumentForm::BTR_PAGAMENTOClick()
{
    if (!AE_PAGAMENTO->isEnabled())
        return;
    Tabella &cp = Documento().Tabella_di(QStringLiteral("CONDPAG"));
    Numero_cercato c{.numero = int(AE_PAGAMENTO->value()), .lista = true, .tabella = &cp};
    const int r = Cerca_pagamento(c);
    // Leaving the list without a choice passes 0, which clears the payment fields instead of
    // restoring the earlier code.
    Mostra_pagamento(std::max(r, 0));
    AE_PAGAMENTO->setFocus();
}

void SupplierDocumentForm::BTR_COMMESSAClick()
{
    if (!AE_COMMESSA->isEnabled())
        return;
    QString descrizione;
    int trovata = 0;
    // The fourth argument is true here and false in Prendi_commessa, the silent lookup. No job
    // chosen empties both the member and the field.
    Cerca_commessa(int(AE_COMMESSA->value()), descrizione, trovata, true, nullptr);
    commessa = std::max(trovata, 0);
    if (commessa > 0)
        AE_COMMESSA->setValue(commessa);
    else
        AE_COMMESSA->clear();
    AE_COMMESSA->setFocus();
}

void SupplierDocumentForm::BTR_ESENZIONEClick()
{
    Codice_cercato c{.codice = ED_ESENZIONE->text().trimmed().toUpper(),
                     .lista = true,
                     .tabella = &Documento().Tabella_di(QStringLiteral("TAB_IVA")),
                     .filtro_xbase = QString::fromLatin1(kEsenzione),
                     .filtro_sql = QString::fromLatin1(kEsenzioneSql),
                     .esenzione = true};
    // Without a choice the typed code and its description stay as they were, unlike the payment
    // and job lists, which clear theirs.
    if (Cerca_codice_iva(c) > 0) {
        ED_ESENZIONE->setText(c.codice_trovato.trimmed());
        LB_D_ESENZIONE->setText(c.descrizione);
    }
    ED_ESENZIONE->setFocus();
}

} // namespace vorn
