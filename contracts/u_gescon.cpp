/*
 * Runs the vehicle sales contract form: it builds the pages, starts a blank contract or loads a
 * stored one, checks fields as they are left and keeps the totals on screen in step. The controls
 * hold what is typed, while the private Stato holds what has been accepted, and the exit checks
 * compare the two. A field exit enters at Uscita_campo, which tries Uscita_testata for header,
 * customer, vehicle and trade-in fields and passes charge and price fields to Uscita_importi;
 * typed codes and lookups end in the same loaders, such as Dati_Cliente, Carica_mezzo and
 * Prendi_telaio. Controls are found by object name and contract fields are matched to them by that
 * name without its prefix, so renaming a control breaks its data link. Apri_tabelle must succeed
 * before the loaders run, because they move the record pointers of tables shared through the
 * contract object.
 */
#include "contracts/u_gescon.h"

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/prezzi_contratto.h"
#include "lib/contratti/telai_contratto.h"
#include "lib/contratti/totali_contratto.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <tuple>
#include <utility>

namespace vorn {

// Starts out null, so code that reaches the form through it has to allow for that. The destructor
// hands it to Chiudi_istanza.
TFM_GESCON *FM_GESCON = nullptr;

namespace {

// A charge or credit row of page F7: code, amount with VAT (none for an
// exempt part), amount without VAT, VAT code.
struct Riga_voce
{
    // The page prints only the part from the first parenthesis on, as the group box already
    // carries the rest: "Targhetta (Parte Iva)" shows as "(Parte Iva)".
    const char *titolo;
    // Object names of the row's controls. A null lordo is what marks a row as exempt throughout
    // this code, and its netto is then the amount typed. The lookup buttons are named from these
    // too, by dropping the first six characters: ED_CODTAR gives BTR_TAR and ED_ALQTAR gives
    // BTR_ALQTAR, so the ED_COD and ED_ALQ prefixes must stay.
    const char *codice, *lordo, *netto, *iva;
};

// The position of a row is its identity. The groups of page F7, the lists in Attiva_campi, the
// plate rows 2 and 3, the transfer rows 4 and 5 and the table in Voci_predefinite refer to rows 0
// to 12 by index, so a row added in the middle shifts them all. New rows belong at the end, or
// those indexes must change with them.
constexpr Riga_voce Voci[] = {
    {"Immatricolazione o Libretto (Parte Iva)", "ED_CODIMMLIB", "AE_IMPIMMLIBL", "AE_IMPIMMLIB", "ED_ALQIMM"},
    {"(Parte Esente)", "ED_CODIMMLIBE", nullptr, "AE_IMPIMMLIBE", "ED_ALQIMME"},
    {"Targhetta (Parte Iva)", "ED_CODTAR", "AE_IMPTARL", "AE_IMPTAR", "ED_ALQTAR"},
    {"(Parte Esente)", "ED_CODTARE", nullptr, "AE_IMPTARE", "ED_ALQTARE"},
    {"Passaggio di Proprietà (Parte Iva)", "ED_CODPAS", "AE_IMPPASL", "AE_IMPPAS", "ED_ALQPAS"},
    {"(Parte Esente)", "ED_CODPASE", nullptr, "AE_IMPPASE", "ED_ALQPASE"},
    {"Promozione n° 1 (Parte Concessionario)", "ED_CODPRO1", "AE_IMPPRO1L", "AE_IMPPRO1", "ED_ALQPRO1"},
    {"(Parte Casa Madre)", "ED_CODPRO2", "AE_IMPPRO2L", "AE_IMPPRO2", "ED_ALQPRO2"},
    {"Promozione n° 2 (Parte Concessionario)", "ED_CODPRO3", "AE_IMPPRO3L", "AE_IMPPRO3", "ED_ALQPRO3"},
    {"(Parte Casa Madre)", "ED_CODPRO4", "AE_IMPPRO4L", "AE_IMPPRO4", "ED_ALQPRO4"},
    {"Rottamazione (Parte Concessionario)", "ED_CODROT1", "AE_IMPROT1L", "AE_IMPROT1", "ED_ALQROT1"},
    {"(Parte Statale)", "ED_CODROT2", "AE_IMPROT2L", "AE_IMPROT2", "ED_ALQROT2"},
    {"(Parte Comunale)", "ED_CODROT3", "AE_IMPROT3L", "AE_IMPROT3", "ED_ALQROT3"},
};

// Columns of the header and customer pages' lookups.
Colonna_lista_generica Colonna_testata(const char *campo, const char *didascalia, int larghezza, int ordine = 0,
                                       const char *chiave = "")
{
    // Caption and key go through fromUtf8 because the keys hold a degree sign, as in UPPER("°");
    // read as Latin-1 its two bytes would become two characters and the placeholder would no
    // longer match.
    return {.campo = QString::fromLatin1(campo),
            .didascalia = QString::fromUtf8(didascalia),
            .larghezza = larghezza,
            .ordine = ordine,
            .chiave = QString::fromUtf8(chiave)};
}

// The trade-in owner's fields of the mandate (its dates and price apart).
constexpr const char *Campi_proprietario[] = {"AE_MMCCINC",       "AE_SSSSINC",       "ED_PROPRIETA", "ED_INDIRIZZOINC",
                                              "ED_LOCALITAINC",   "ED_PROVINCIAINC",  "ED_CAPINC",    "ED_NATOA",
                                              "ED_COD_PARTIVINC", "ED_COD_FISCALINC", "ME_NATOIL",    "ED_CITTADINAN",
                                              "ED_DOCUMENTO"};

// The summary labels of page F2: caption, label without VAT, with VAT.
struct Riga_riepilogo
{
    // Label object names. A null netto marks the rounding row, where an input field is added in
    // front; a null lordo marks a row with a single amount.
    const char *titolo, *netto, *lordo;
};
// The order here is the order on screen. The names have to match those listed in Totali_contratto,
// which looks labels up by name and silently skips a name it does not find.
constexpr Riga_riepilogo Riepilogo[] = {
    {"Listino", "LB_D_IMP_LIS", "LB_D_IMP_LIS_L"},
    {"Sconto", "LB_D_IMP_SCO", "LB_D_IMP_SCO_L"},
    {"Immatricolazione", "LB_D_IMP_IMM", "LB_D_IMP_IMM_L"},
    {"Targhetta", "LB_D_IMP_TAR", "LB_D_IMP_TAR_L"},
    {"Passaggio", "LB_D_IMP_PAS", "LB_D_IMP_PAS_L"},
    {"Promozioni", "LB_D_IMP_PRO", "LB_D_IMP_PRO_L"},
    {"Rottamazione", "LB_D_IMP_ROT", "LB_D_IMP_ROT_L"},
    {"Prezzo chiavi mano :", "LB_D_IMP_CHI", "LB_D_IMP_CHI_L"},
    {"Accessori", "LB_D_IMP_ACC", "LB_D_IMP_ACC_L"},
    {"Altre spese", "LB_D_IMP_SPE", "LB_D_IMP_SPE_L"},
    {"Iva", "LB_D_IMP_IVA", "LB_D_IMP_IVA_L"},
    {"Arrotondamento", nullptr, "LB_D_IMPARR"},
    {"Totale Contratto", "LB_D_IMP_TOT", "LB_D_IMP_TOT_L"},
    {"Permuta", "LB_D_IMP_PER", nullptr},
    {"Finanziamento", "LB_D_IMP_FIN", nullptr},
    {"Assicurazione", "LB_D_IMP_ASS", nullptr},
    {"Acconti", "LB_D_IMP_VER", nullptr},
    {"Saldo", "LB_D_IMP_SAL", nullptr},
};

// The fields typed on the other pages, by page: name, caption, length
// (0 for a date, negative for an amount with that many decimals).
struct Campo_pagina
{
    // The first letter of nome chooses the control that is built: A gives a number, M a date where
    // the page has dates, anything else a text field.
    const char *nome, *titolo;
    // A value of -2 gives an amount with two decimals and room for 15 characters, while 4 on a
    // numeric field gives a whole number of at most 4 characters.
    int lunghezza;
};

// The VAT-code lists of the contract: "Codice" 50 and "Descrizione" 200.
const std::vector<Colonna_lista_generica> &colonneIvaContratto()
{
    // Static because the searches receive the address of this vector in their request; a local
    // copy would be gone by the time the list reads its columns.
    static const std::vector<Colonna_lista_generica> c = {
        {.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 50},
        {.campo = QStringLiteral("DESCRIZION"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 200}};
    return c;
}

// Used for the summary labels and the group totals. It makes no special case of zero, unlike
// numeroCampo below.
QString importoMostrato(double v)
{
    return Importo_testo(Arrotonda(2, v));
}

// Zero becomes an empty field, so a price or charge that is not set shows nothing. Where a
// computed zero has to be visible with its decimals, as for the list price in Uscita_importi, the
// text is written with Arrotonda_testo instead.
QString numeroCampo(double v)
{
    return v == 0 ? QString() : Arrotonda_testo(2, v);
}

} // namespace

// The accepted state behind the controls. A text that fails its check can be replaced from here,
// and the save takes its customer, vehicle, frame and codes from here through Stato_salvataggio.
// The close handlers registered in Apri_tabelle hold raw pointers to this object, so it must
// outlive them.
struct TFM_GESCON::Stato
{
    // Gives access to the archive tables through Tabella_di. The same table object is shared by
    // the methods of the form, so a method that moves a record pointer or changes an index order
    // affects whoever reads that table next.
    Contratto_vendita contratto;
    // Holds the rows of the frame list and is emptied and refilled each time the list opens. PUNTA
    // carries the MEZZITEL record number of the frame, which is how a chosen row leads back to the
    // archive.
    Tabella telselc{QStringLiteral("_TELSELC")};
    Tabella catalogo{QStringLiteral("TABM2")}, comuni{QStringLiteral("COMUNI")}, tab_tpa{QStringLiteral("TAB_TPA")};
    Tabella promozio{QStringLiteral("PROMOZIO")}, promomez{QStringLiteral("PROMOMEZ")},
        promoacc{QStringLiteral("PROMOACC")}, promoz{QStringLiteral("_PROMOZ")};
    // comune_nascita is the town code that the fiscal code calculation needs besides the town's
    // name. iva_agevolata is the concessional code last taken from a customer or typed; it is
    // compared with a new one so that ModificaCodiciIva runs on a real change.
    QString comune_nascita, iva_agevolata;
    // The plate and transfer totals of the last totals run.
    double totale_targa = 0, totale_passaggio = 0;
    // Read at show.
    bool officina = false, aggiorna_targa = false;
    // An empty iva_arrotondamento means that rounding is not available; the reset then disables
    // AE_IMPARR. Leggi_opzioni fills it after its checks on code and account.
    QString note_articolo, iva_arrotondamento;
    // The job accepted when its field was last left, 0 when none was chosen.
    int commessa = 0;
    // True when ATTCASSA in TAB_MAG is "S". It is one of the conditions for locking a down payment
    // and also decides where Enter goes after the sixth one.
    bool cassa_attiva = false;
    // Last closed cash day, read from the company record at the reset. An invalid date locks no
    // down payment.
    QDate chiusura_cassa;
    bool forza_lista = false;          // a lookup button: the list even for a code found
    bool fiscale_confermabile = false; // the squares: wrong fiscal codes only asked until the reset
    QFormLayout *f_dati = nullptr;
    // The contract in use.
    bool caricato = false, chiuso = false, vendita_usato = false, mezzo_usato = false;
    // Number of the accepted causal, which is also its record number in CAUSAMAG. Zero means none,
    // and setting it to zero forces Dati_causale to read the record again even when the number is
    // unchanged.
    int causale = 0;
    QString tipo_causale;
    // N_CONTRA plus one, shown in the status bar as the number available while a new contract is
    // entered.
    int numero_disponibile = 0;
    // The two halves of the accepted customer's account. Both are zero for a customer typed by
    // hand, and they are zeroed before Dati_Cliente to make it reload a customer that would
    // otherwise count as already in use.
    int mmcc = 0, ssss = 0;
    // Record numbers of the accepted customer, vehicle and frame. Zero stands for none, so test
    // for it before a Go.
    uint32_t record_cliente = 0, record_mezzo = 0, record_telaio = 0;
    // esenzione holds an exemption code only if its rate is 0. tipo_immatricolazione is "I", "L"
    // or empty. regola_sigla is empty, "*" or "^", taken from the third character of the sigla in
    // TAB_CON.
    QString nome_cliente, esenzione, mezzo, telaio, tipo_immatricolazione, regola_sigla;
    // Record number in CONDPAG of the accepted payment terms, 0 for none. The terms accepted by
    // the reset, by Dati_Cliente and by the field's own check are those that Senza_rate lets
    // through.
    int pagamento = 0;
    // Prices, discount and VAT codes as numbers rather than texts. Typed values are compared with
    // these to see whether a price field really changed; Mostra_prezzo is the way back to the
    // screen.
    Prezzo_contratto prezzo;
    QString testo_stato;
    QHash<QString, QString> ultimi;              // text of each control at its last check
    std::pair<QString, QString> codice_avvisato; // the wrong code the focus last went back to
};

// The state is created in the initialiser list because building the pages already writes to it.
// Costruisci_pagine comes before the three calls after it, as it creates the named controls.
TFM_GESCON::TFM_GESCON(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESCON"), QStringLiteral(" Gestione Contratti")),
      m(std::make_unique<Stato>())
{
    TB_EXIT->setText(QStringLiteral("Uscita"));
    // A list of names, not of widgets: four of the buttons named here are added further down in
    // this constructor.
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_PREV"), QStringLiteral("TB_NEXT"), QStringLiteral("TB_ELIMINA"),
                     QStringLiteral("TB_FATTURA"), QStringLiteral("TB_STAMPA"), QStringLiteral("TB_CONFMOD"),
                     QStringLiteral("TB_ATTIVASTAMPA")});
    TB_PULIZIA->setText(QStringLiteral(" Nuovo"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setText(QStringLiteral(" Salva"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma il Contratto"));
    TB_PREV->setToolTip(QStringLiteral("CTRL+F5 - Contratto precedente"));
    TB_NEXT->setToolTip(QStringLiteral("CTRL+F6 - Contratto successiva"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina il Contratto"));
    TB_TOTALE->setVisible(false);
    TB_FATTURA = Aggiungi_pulsante(QStringLiteral(" Fattura"), QStringLiteral("TB_FATTURA"));
    TB_FATTURA->setToolTip(QStringLiteral("Emissione Fattura"));
    TB_STAMPA = Aggiungi_pulsante(QStringLiteral(" Modelli vari"), QStringLiteral("TB_STAMPA"));
    TB_CONFMOD = Aggiungi_pulsante(QStringLiteral(" Aggiorna"), QStringLiteral("TB_CONFMOD"));
    TB_CONFMOD->setToolTip(QStringLiteral("F11 - Conferma il Contratto e lascia i dati in modifica"));
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Tipo stampa"), QStringLiteral("TB_ATTIVASTAMPA"));
    PC_DOCUMENTO->setObjectName(QStringLiteral("DX_DOCUMENTO"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Contratto"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("F9 - Accessori"));
    // This name is what Mostra_pagina and Pagina_corrente use for the accessories page, although
    // it sits in the outer tab control and the other pages in the inner one.
    TS_CORPO->setObjectName(QStringLiteral("dxTS_ACCESSORI"));
    Costruisci_pagine();
    Collega_salvataggio();
    Costruisci_promozioni();
    Costruisci_stampe();
}

TFM_GESCON::~TFM_GESCON()
{
    // The close handlers use the state below: run them while it lives (a
    // form freed with its owner is never closed first).
    Chiudi_istanza(FM_GESCON);
}

// Returns the live object, not a copy, so a caller that moves its tables moves them for the form
// as well.
Contratto_vendita &TFM_GESCON::Contratto()
{
    return m->contratto;
}

// Builds the controls page by page. The object name given to a control is its link to the data:
// Mostra_contratto adds the prefixes AE_, ED_ and ME_ to a field name to find its control, and
// Valori_controlli strips them again. A control used from several methods is kept in a member, the
// rest are reached by name.
void TFM_GESCON::Costruisci_pagine()
{
    // F2 - Contratto: the contract, the customer, the vehicle, the summary.
    auto [dati, f] = Pagina_interna("dxTS_DATI", "F2 - Contratto");
    m->f_dati = f;
    AE_NUMERO = Riga_numero(f, dati, "AE_NUMERO", "Numero");
    AE_NUMERO->setMaxLength(6);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Documenti", [this] { BTR_NUMEROClick(); });
    ME_DATA = Riga_data(f, dati, "ME_DATA", "Data");
    AE_CODCAUSA = Riga_numero(f, dati, "AE_CODCAUSA", "Causale");
    AE_CODCAUSA->setMaxLength(3);
    BTR_CAUSALE = Pulsante_ricerca(AE_CODCAUSA, "BTR_CAUSALE", "Ricerca la causale", [this] {
        QString descrizione;
        // The two filters restrict the list to causals of type "Q", once in the syntax of the
        // index engine and once in SQL. They have to say the same thing.
        const int r = Cerca_causale(Stringa_in_intero(AE_CODCAUSA->text()), descrizione, true,
                                    &m->contratto.Tabella_di(QStringLiteral("CAUSAMAG")),
                                    QStringLiteral("UPPER(TIPO)='Q'"), QStringLiteral("UPPER(TIPO)='Q'"), 300);
        if (r > 0) {
            // Zeroed so that choosing the number already accepted still counts as a new choice;
            // otherwise Dati_causale would skip the reading of the record and the reset.
            m->causale = 0;
            AE_CODCAUSA->setText(QString::number(r));
            Dati_causale(true);
        } else {
            Azzera_variabili(true); // no causal: a new contract
        }
    });
    LB_D_CAUSALE = Riga_etichetta(f, dati, "LB_D_CAUSALE");
    ED_SIGLA = Riga_testo(f, dati, "ED_SIGLA", "Sigla", 3);
    AE_COMMESSA = Riga_numero(f, dati, "AE_COMMESSA", "Commessa");
    AE_COMMESSA->setMaxLength(7);
    LB_D_STATO = Riga_etichetta(f, dati, "LB_D_STATO", "Stato");
    AE_MMCC = Riga_numero(f, dati, "AE_MMCC", "Cliente");
    AE_MMCC->setMaxLength(4);
    // The account is typed in two fields, and the customer search runs when this second one is
    // left. Leaving the first half alone starts no search.
    AE_SSSS = new ui::AlignEdit(dati, QStringLiteral("AE_SSSS"));
    AE_SSSS->setMaxLength(4);
    ui::placeBeside(AE_MMCC, AE_SSSS);
    ED_CLIENTE = Riga_testo(f, dati, "ED_CLIENTE", "Ragione sociale", 30);
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il Cliente", [this] { BTR_CLIENTEClick(); });
    Riga_testo(f, dati, "ED_NOME", "Nome", 24);
    Riga_testo(f, dati, "ED_COGNOME", "Cognome", 25);
    CB_SESSO = Riga_scelta(f, dati, "CB_SESSO", "Sesso", {QStringLiteral("Maschio"), QStringLiteral("Femmina")});
    Riga_data(f, dati, "ME_DATANA", "Nato il");
    Riga_testo(f, dati, "ED_LOCANA", "a", 25);
    Riga_testo(f, dati, "ED_PROVNA", "Prov.", 2);
    Riga_testo(f, dati, "ED_INDIRIZZO", "Indirizzo", 40);
    Riga_testo(f, dati, "ED_CAP", "CAP", 5);
    Riga_testo(f, dati, "ED_LOCALITA", "Località", 40);
    Riga_testo(f, dati, "ED_PROVINCIA", "Prov.", 2);
    Riga_testo(f, dati, "ED_COD_PARTIV", "P.Iva", 11);
    Riga_testo(f, dati, "ED_COD_FISCAL", "C.Fisc.", 16);
    // The squares beside the number and the causal (the designer on the two
    // layouts), the VAT number, the fiscal code and the sigla.
    for (auto [nome, campo, azione] : {std::tuple{"JvImageSquare33", "AE_NUMERO", &TFM_GESCON::Image3DblClick},
                                       std::tuple{"JvImageSquare35", "AE_CODCAUSA", &TFM_GESCON::Image11DblClick},
                                       std::tuple{"JvImageSquare3", "ED_COD_PARTIV", &TFM_GESCON::Image14DblClick},
                                       std::tuple{"JvImageSquare15", "ED_COD_FISCAL", &TFM_GESCON::Image14DblClick},
                                       std::tuple{"JvImageSquare34", "ED_SIGLA", &TFM_GESCON::Image17DblClick}}) {
        auto *q = new ui::ToolButton(QString(), dati, QString::fromLatin1(nome));
        // Without a focus policy a click on the square leaves the focus where it is, so it does
        // not set off the exit check of the field being typed in.
        q->setFocusPolicy(Qt::NoFocus);
        q->setFixedSize(12, 12);
        ui::placeBeside(Controllo(QString::fromLatin1(campo)), q);
        // One click is enough, although the handlers carry DblClick in their names. The member
        // function pointer is copied into the lambda because the loop variable ends with its
        // iteration.
        connect(q, &QToolButton::clicked, this, [this, a = azione] { (this->*a)(); });
    }
    AE_PAGAMENTO = Riga_numero(f, dati, "AE_PAGAMENTO", "Pagamento");
    AE_PAGAMENTO->setMaxLength(3);
    LB_D_PAGAMENTO = Riga_etichetta(f, dati, "LB_D_PAGAMENTO");
    // Left empty here and filled by Apri_tabelle once the archives are open. Entry 0 stands for
    // price list 1, hence the conversions by one wherever the index is read or set.
    CB_LISTINO = Riga_scelta(f, dati, "CB_LISTINO", "Listino", {});
    LMDGB_MEZZO = new QGroupBox(QStringLiteral(" Riferimento Mezzo "), dati);
    LMDGB_MEZZO->setObjectName(QStringLiteral("LMDGB_MEZZO"));
    auto *fm = new QFormLayout(LMDGB_MEZZO);
    ED_MEZZO = Riga_testo(fm, LMDGB_MEZZO, "ED_MEZZO", "Mezzo", 20);
    BTR_MEZZO = Pulsante_ricerca(ED_MEZZO, "BTR_MEZZO", "Ricerca il Mezzo", [this] { BTR_MEZZOClick(); });
    ED_TELAIO = Riga_testo(fm, LMDGB_MEZZO, "ED_TELAIO", "Telaio", 20);
    BTR_TELAIO = Pulsante_ricerca(ED_TELAIO, "BTR_TELAIO", "Ricerca il Telaio", [this] { BTR_TELAIOClick(); });
    LB_D_DTELAIO = Riga_etichetta(fm, LMDGB_MEZZO, "LB_D_DTELAIO");
    ED_MTARGA = Riga_testo(fm, LMDGB_MEZZO, "ED_MTARGA", "Targa", 10);
    ED_MMOTORE = Riga_testo(fm, LMDGB_MEZZO, "ED_MMOTORE", "Motore", 20);
    f->addRow(LMDGB_MEZZO);
    auto *riepilogo = new QGroupBox(QStringLiteral(" Riepilogo "), dati);
    riepilogo->setObjectName(QStringLiteral("LMDGB_RIEPILOGO"));
    auto *fr = new QFormLayout(riepilogo);
    fr->setVerticalSpacing(0);
    fr->setContentsMargins(6, 2, 6, 2);
    for (const Riga_riepilogo &r : Riepilogo) {
        auto *riga = new QWidget(riepilogo);
        auto *h = new QHBoxLayout(riga);
        h->setContentsMargins(0, 0, 0, 0);
        for (const char *nome : {r.netto, r.lordo}) {
            // A label is created even when the name is null. Left unnamed and empty, it keeps the
            // two amount columns aligned across the rows.
            auto *l = new QLabel(riga);
            if (nome)
                l->setObjectName(QString::fromLatin1(nome));
            l->setMinimumWidth(ui::widthForChars(l, 13));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            h->addWidget(l);
        }
        // The rounding row is the one without a net label. Its input goes in front of the two
        // labels, so the computed rounding still appears in the gross column.
        if (r.netto == nullptr) {
            AE_IMPARR = new ui::AlignEdit(riga, QStringLiteral("AE_IMPARR"));
            AE_IMPARR->setNumDec(2);
            AE_IMPARR->setMaxLength(15);
            h->insertWidget(0, AE_IMPARR);
        }
        fr->addRow(QString::fromUtf8(r.titolo), riga);
    }
    f->addRow(riepilogo);

    // F12 - Dati cliente.
    auto [cliente, fc] = Pagina_interna("dxTS_CLIENTE", "F12 - Dati cliente");
    Riga_testo(fc, cliente, "ED_DE_AGG1", "Dati aggiuntivi", 30);
    Riga_testo(fc, cliente, "ED_DE_AGG2", "", 30);
    CB_PERSONA_FG =
        Riga_scelta(fc, cliente, "CB_PERSONA_FG", "Persona",
                    {QStringLiteral("Fisica"), QStringLiteral("Fisica titolare di P.Iva"), QStringLiteral("Giuridica"),
                     QStringLiteral("Fisica non residente"), QStringLiteral("Giuridica non residente")});
    Riga_testo(fc, cliente, "ED_ESE_IVA", "Esenzione IVA", 4);
    LB_D_ESE_IVA = Riga_etichetta(fc, cliente, "LB_D_ESE_IVA");
    Riga_testo(fc, cliente, "ED_DIC_INTENT", "Dichiarazione d'intento", 20);
    Riga_testo(fc, cliente, "ED_IVA_AGE", "IVA agevolata", 4);
    Riga_testo(fc, cliente, "ED_TELUFF", "Telefono ufficio", 15);
    Riga_testo(fc, cliente, "ED_TELEFONO", "Telefono", 15);
    Riga_testo(fc, cliente, "ED_TELEFAX", "Fax", 15);
    Riga_testo(fc, cliente, "ED_CELLULARE", "Cellulare", 15);
    Riga_testo(fc, cliente, "ED_EMAIL", "E-mail", 60);

    // F7 - Importi: the list price, the discount and the charge rows.
    auto [importi, fi] = Pagina_interna("dxTS_IMPORTI", "F7 - Importi");
    // The price including VAT is the one typed. The net price beside it is computed from it and
    // from the VAT code, and is read-only for that reason.
    Riga_numero(fi, importi, "AE_PREZZOLOR", "PREZZO DI LISTINO AL NETTO DELLE SPESE (Iva inclusa)", 2)
        ->setMaxLength(15);
    auto *netto = Riga_numero(fi, importi, "AE_PREZZO", "(Iva esclusa)", 2);
    netto->setReadOnly(true);
    QLineEdit *alqlis = Riga_testo(fi, importi, "ED_ALQLIS", "Codice Iva", 4);
    Pulsante_ricerca(alqlis, "BTR_ALQLIS", "Ricerca il codice Iva", [this, alqlis] { BTR_ALQClick(alqlis); });
    Riga_numero(fi, importi, "AE_IMPSCOLOR", "IMPORTO SCONTO APPLICATO (Iva inclusa)", 2)->setMaxLength(15);
    Riga_numero(fi, importi, "AE_IMPSCO", "(Iva esclusa)", 2)->setReadOnly(true);
    Riga_testo(fi, importi, "ED_ALQSCO", "Cod.Iva", 4)->setReadOnly(true);
    Riga_numero(fi, importi, "AE_SCONTO", "in %", 2)->setMaxLength(5);
    Riga_numero(fi, importi, "AE_PREZZOAPP", "PREZZO APPLICATO (Iva inclusa)", 2)->setMaxLength(15);
    // The charge groups, two to a row; their rows a table of their own.
    auto *gruppi = new QWidget(importi);
    auto *gg = new QGridLayout(gruppi);
    gg->setContentsMargins(0, 0, 0, 0);
    // prima is the index in Voci of the group's first row and righe the number of rows it takes
    // from there.
    struct Gruppo
    {
        const char *nome, *titolo, *totale;
        int prima, righe;
    };
    // The spans follow each other without gaps or overlaps: 0-1, 2-3, 4-5, 6-7, 8-9 and 10-12,
    // thirteen rows in all. A change to Voci has to be matched here, or a control is missing or
    // created twice under one name.
    constexpr Gruppo Gruppi[] = {{"LMDGB_IMMLIB", "Immatricolazione o Libretto", "LB_D_IMMLIB", 0, 2},
                                 {"LMDGB_TAR", "Targhetta", "LB_D_TAR", 2, 2},
                                 {"LMDGB_PAS", "Passaggio di Proprietà", "LB_D_PAS", 4, 2},
                                 {"LMDGB_PRO1", "Promozione n° 1", "LB_D_PRO1", 6, 2},
                                 {"LMDGB_PRO2", "Promozione n° 2", "LB_D_PRO2", 8, 2},
                                 {"LMDGB_ROT", "Rottamazione", "LB_D_ROT", 10, 3}};
    int posto = 0;
    for (const Gruppo &g : Gruppi) {
        auto *box = new QGroupBox(QString::fromUtf8(g.titolo), gruppi);
        box->setObjectName(QString::fromLatin1(g.nome));
        auto *t = new QGridLayout(box);
        t->setContentsMargins(4, 2, 4, 2);
        t->setVerticalSpacing(2);
        // Only the two groups at the top carry the column captions, so their rows start at grid
        // row 1; in the others they start at row 0. The group total and the "Attiva" box use the
        // same shift.
        const int prima_riga = posto < 2 ? 1 : 0;
        if (prima_riga)
            for (auto [colonna, testo] : {std::pair{1, "Codice Vari"}, std::pair{2, "Iva inclusa"},
                                          std::pair{3, "Iva esclusa"}, std::pair{4, "Codice IVA"}})
                t->addWidget(new QLabel(QString::fromLatin1(testo), box), 0, colonna);
        // An empty sixth column takes the spare width, which keeps the fields of fixed width
        // together on the left.
        t->setColumnStretch(5, 1);
        for (int i = 0; i < g.righe; ++i) {
            const Riga_voce &v = Voci[g.prima + i];
            const int riga = i + prima_riga;
            const QString titolo = QString::fromUtf8(v.titolo);
            t->addWidget(new QLabel(titolo.mid(titolo.indexOf(u'(')), box), riga, 0);
            auto *codice = new QLineEdit(box);
            codice->setObjectName(QString::fromLatin1(v.codice));
            codice->setMaxLength(20);
            codice->setFixedWidth(ui::widthForChars(codice, 14));
            t->addWidget(codice, riga, 1);
            // Copied for the lambda below, which keeps the row index by value long after the loop
            // has moved on.
            const int indice = g.prima + i;
            // The name is built from the code field's name, ED_CODIMMLIB giving BTR_IMMLIB.
            // Attiva_campi builds it the same way to enable the button with its row, so the two
            // expressions must stay alike.
            Pulsante_ricerca(codice, (QByteArray("BTR_") + QByteArray(v.codice + 6)).constData(),
                             "Ricerca il Codice Vari", [this, indice] { BTR_IMPORTIClick(indice); });
            int colonna = 2;
            for (const char *nome : {v.lordo, v.netto}) {
                if (nome) {
                    auto *e = new ui::AlignEdit(box, QString::fromLatin1(nome));
                    e->setNumDec(2);
                    e->setMaxLength(15);
                    // Where a row has a gross amount, the net one is computed and cannot be typed.
                    // On an exempt row there is no gross field and the net amount stays open.
                    // Azzera_variabili works out the same rule from the names, because it resets
                    // the read-only flags of the whole form.
                    e->setReadOnly(nome == v.netto && v.lordo);
                    // Two groups side by side: each amount just as wide as
                    // its widest value.
                    e->setFixedWidth(ui::widthForText(e, ui::widestValue(e)));
                    t->addWidget(e, riga, colonna);
                }
                // Advanced for a missing gross field too, so the amount of an exempt row falls
                // under "Iva esclusa" and not under "Iva inclusa".
                ++colonna;
            }
            auto *iva = new QLineEdit(box);
            iva->setObjectName(QString::fromLatin1(v.iva));
            iva->setMaxLength(4);
            iva->setFixedWidth(ui::widthForChars(iva, 5));
            t->addWidget(iva, riga, 4);
            Pulsante_ricerca(iva, (QByteArray("BTR_ALQ") + QByteArray(v.iva + 6)).constData(), "Ricerca il codice Iva",
                             [this, iva] { BTR_ALQClick(iva); });
        }
        auto *totale = new QLabel(box);
        totale->setObjectName(QString::fromLatin1(g.totale));
        t->addWidget(totale, g.righe + prima_riga, 1, 1, 4);
        // Plate and transfer: their "Attiva" box beside the group's total.
        if (const bool targa = qstrcmp(g.nome, "LMDGB_TAR") == 0; targa || qstrcmp(g.nome, "LMDGB_PAS") == 0) {
            auto *casella = new QCheckBox(QStringLiteral("Attiva"), box);
            casella->setObjectName(targa ? QStringLiteral("BC_TAR") : QStringLiteral("BC_PAS"));
            (targa ? BC_TAR : BC_PAS) = casella;
            t->addWidget(casella, g.righe + prima_riga, 0);
        }
        // Two groups to a row: the fifth group, with posto at 4, lands in row 2, column 0.
        gg->addWidget(box, posto / 2, posto % 2);
        ++posto;
    }
    fi->addRow(gruppi);
    // Connected to clicked rather than toggled. A box set by the program therefore leaves the
    // amounts alone, while a click by the user fills or empties the rows.
    QObject::connect(BC_TAR, &QCheckBox::clicked, this, [this] { BC_Click(BC_TAR); });
    QObject::connect(BC_PAS, &QCheckBox::clicked, this, [this] { BC_Click(BC_PAS); });

    // Acconti: six down payments.
    auto [acconti, fa] = Pagina_interna("dxTS_ACCONTI", "Acconti");
    // The suffix 1 to 6 ties the four controls of a payment together. The load, the save state and
    // the exit checks rebuild these names from the number.
    for (int n = 1; n <= 6; ++n) {
        const QByteArray k = QByteArray::number(n);
        auto *riga = new QWidget(acconti);
        auto *h = new QHBoxLayout(riga);
        h->setContentsMargins(0, 0, 0, 0);
        auto *tipo = new QLineEdit(riga);
        tipo->setObjectName(QStringLiteral("ED_TIPO_D%1").arg(n));
        tipo->setMaxLength(2);
        auto *note = new QLineEdit(riga);
        note->setObjectName(QStringLiteral("ED_NOTE_D%1").arg(n));
        note->setMaxLength(50);
        auto *data = new ui::DateEdit(riga, QStringLiteral("ME_DATA_D%1").arg(n));
        auto *importo = new ui::AlignEdit(riga, QStringLiteral("AE_IMPO_D%1").arg(n));
        importo->setNumDec(2);
        importo->setMaxLength(15);
        for (QWidget *w : std::initializer_list<QWidget *>{tipo, note, data, importo})
            h->addWidget(w);
        fa->addRow(QStringLiteral("Acconto n° %1").arg(n), riga);
    }
    Riga_etichetta(fa, acconti, "LB_D_IMP_VER_ACC", "Totale acconti");
    Riga_etichetta(fa, acconti, "LB_D_IMP_SAL_ACC", "Saldo");

    // F6 - Permuta and the owner's mandate.
    auto [permuta, fp] = Pagina_interna("dxTS_PERMUTA", "F6 - Permuta");
    for (const Campo_pagina &c : {Campo_pagina{"ED_CODICE_P", "Codice mezzo", 20},
                                  {"ED_TELAIO_P", "Telaio", 20},
                                  {"ED_DESC_P", "Descrizione", 45},
                                  {"ED_MARCA_P", "Marca", 15},
                                  {"ED_MODELLO_P", "Modello", 15},
                                  {"ED_COLORE_P", "Colore", 10},
                                  {"AE_CILIN_P", "Cilindrata", 4},
                                  {"AE_ANNO_P", "Anno", 4},
                                  {"ED_TARGA_P", "Targa", 10},
                                  {"AE_KM_P", "Km", 6},
                                  {"ED_IVA_P", "Codice Iva", 4},
                                  {"AE_IMPORTO_P", "Valore permuta", -2}}) {
        // For example AE_IMPORTO_P with -2 becomes a field with 2 decimals and 15 characters, and
        // AE_ANNO_P with 4 becomes a whole number of 4 characters.
        if (c.nome[0] == 'A')
            Riga_numero(fp, permuta, c.nome, c.titolo, c.lunghezza < 0 ? -c.lunghezza : 0)
                ->setMaxLength(c.lunghezza < 0 ? 15 : c.lunghezza);
        else
            Riga_testo(fp, permuta, c.nome, c.titolo, c.lunghezza);
    }
    LB_D_IVA_P = Riga_etichetta(fp, permuta, "LB_D_IVA_P");
    CB_CVEND = Riga_scelta(fp, permuta, "CB_CVEND", "C/Vendita", {QStringLiteral("No"), QStringLiteral("Si")});
    auto *incarico = new QGroupBox(QStringLiteral("Conferimento di Incarico "), permuta);
    incarico->setObjectName(QStringLiteral("LMDGB_INCARICO"));
    // Consignment chosen by the user: the mandate only with "Si"; otherwise
    // the owner and the mandate are dropped.
    QObject::connect(CB_CVEND, &QComboBox::activated, this, [this, incarico] {
        // The handler hangs on activated, which reports a choice by the user and not an index set
        // by code. The load can therefore set the box without emptying the owner just read from
        // the contract.
        incarico->setEnabled(CB_CVEND->currentIndex() == 1);
        if (CB_CVEND->currentIndex() == 1)
            return;
        for (const char *f : Campi_proprietario)
            Imposta_testo(QString::fromLatin1(f), QString());
        for (const char *f : {"ME_DATAINCINI", "ME_DATAINCFIN", "AE_PREZZOTRA"})
            Imposta_testo(QString::fromLatin1(f), QString());
    });
    auto *fn = new QFormLayout(incarico);
    for (const Campo_pagina &c : {Campo_pagina{"ME_DATAINCINI", "Dal", 0},
                                  {"ME_DATAINCFIN", "Al", 0},
                                  {"AE_MMCCINC", "Cliente", 4},
                                  {"AE_SSSSINC", "", 4},
                                  {"ED_PROPRIETA", "Proprietario", 30},
                                  {"ED_INDIRIZZOINC", "Indirizzo", 30},
                                  {"ED_CAPINC", "CAP", 5},
                                  {"ED_LOCALITAINC", "Località", 25},
                                  {"ED_PROVINCIAINC", "Prov.", 2},
                                  {"ED_COD_PARTIVINC", "Partita IVA", 11},
                                  {"ED_COD_FISCALINC", "Codice fiscale", 16},
                                  {"ED_DOCUMENTO", "Documento", 30},
                                  {"ED_CITTADINAN", "Cittadinanza", 30},
                                  {"ED_NATOA", "Nato a", 30},
                                  {"ME_NATOIL", "Nato il", 0},
                                  {"AE_PREZZOTRA", "Trattabilità", -2}}) {
        if (c.nome[0] == 'M')
            Riga_data(fn, incarico, c.nome, c.titolo);
        else if (c.nome[0] == 'A')
            Riga_numero(fn, incarico, c.nome, c.titolo, c.lunghezza < 0 ? 2 : 0)
                ->setMaxLength(c.lunghezza < 0 ? 15 : c.lunghezza);
        else
            Riga_testo(fn, incarico, c.nome, c.titolo, c.lunghezza);
    }
    fp->addRow(incarico);

    // F8 - Finanziamento, F5 - Assicurazione, F11 - Altro.
    auto [fin, ff] = Pagina_interna("dxTS_FINANZIAMENTO", "F8 - Finanziamento");
    Riga_testo(ff, fin, "ED_AZIENDA_F", "Finanziaria", 20);
    Riga_testo(ff, fin, "ED_TABELLA_F", "Tabella", 4);
    Riga_numero(ff, fin, "AE_IMPORTO_F", "Importo finanziato", 2)->setMaxLength(15);
    Riga_numero(ff, fin, "AE_NRATE_F", "N° rate")->setMaxLength(3);
    Riga_numero(ff, fin, "AE_IMPRATA_F", "Importo rata", 2)->setMaxLength(15);
    Riga_testo(ff, fin, "ED_POLIZZA_F", "Polizza", 20);
    auto [ass, fs] = Pagina_interna("dxTS_ASSICURAZIONE", "F5 - Assicurazione");
    Riga_testo(fs, ass, "ED_SCHEDA_A", "Scheda", 20);
    Riga_numero(fs, ass, "AE_IMPORTO_A", "Importo", 2)->setMaxLength(15);
    Riga_testo(fs, ass, "ED_NOTE_A", "Note", 50);
    auto [altri, fo] = Pagina_interna("dxTS_ALTRI", "F11 - Altro");
    Riga_testo(fo, altri, "ED_NOTE", "Note", 80);
    Riga_testo(fo, altri, "ED_NOTE1_R", " Note per il ritiro", 40);
    Riga_testo(fo, altri, "ED_NOTE2_R", "", 40);
    Riga_testo(fo, altri, "ED_NOTE3_R", "", 39);
    Riga_data(fo, altri, "ME_DATA_R", " Dati per il ritiro ");
    Riga_testo(fo, altri, "ED_ORA_R", "Ora", 5);
    for (auto [nome, titolo] : {std::pair{"RB_ASSI_R", "Assicurazione"}, std::pair{"RB_LIBR_R", "Libretto permuta"},
                                std::pair{"RB_BOLL_R", "Bollo"}, std::pair{"RB_PROC_R", "Procura a vendere"}}) {
        auto *c = new QCheckBox(QString::fromUtf8(titolo), altri);
        c->setObjectName(QString::fromLatin1(nome));
        fo->addRow(QString(), c);
    }
    // The invoice reference is read-only: it is shown from the loaded contract and is no input of
    // this form.
    Riga_numero(fo, altri, "AE_NUMFAT", " Riferimento Fattura ")->setReadOnly(true);
    Riga_data(fo, altri, "ME_DATFAT", "del")->setReadOnly(true);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);

    // The lookups of the header, customer, trade-in, financing and
    // down-payment fields: their field rules with the list.
    const struct
    {
        // Name of the button, of the field it belongs to and its hint. The button adds no logic of
        // its own, so a field listed here needs a branch in Uscita_testata that honours
        // forza_lista.
        const char *pulsante, *campo, *suggerimento;
    } ricerche[] = {
        {"BTR_LOCANA", "ED_LOCANA", "Ricerca il luogo di nascita"},
        {"BTR_PAGAMENTO", "AE_PAGAMENTO", "Ricerca il tipo pagamento"},
        {"BTR_ESENZIONE", "ED_ESE_IVA", "Ricerca il codice di esenzione iva"},
        {"BTR_IVAAGE", "ED_IVA_AGE", "Ricerca il codice aliquota agevolata"},
        {"BTR_COMMESSA", "AE_COMMESSA", "Ricerca la commessa"},
        {"BTR_CODICE_P", "ED_CODICE_P", "Ricerca i Mezzi Usati"},
        {"BTR_IVA_P", "ED_IVA_P", "Ricerca il codice Iva"},
        {"BTR_CLIENTEINC", "AE_SSSSINC", "Ricerca il Cliente"},
        {"BTR_AZIENDA", "ED_AZIENDA_F", "Ricerca le finanziarie"},
        {"BTR_D1", "ED_TIPO_D1", "Ricerca il tipo di pagamento"},
        {"BTR_D2", "ED_TIPO_D2", "Ricerca il tipo di pagamento"},
        {"BTR_D3", "ED_TIPO_D3", "Ricerca il tipo di pagamento"},
        {"BTR_D4", "ED_TIPO_D4", "Ricerca il tipo di pagamento"},
        {"BTR_D5", "ED_TIPO_D5", "Ricerca il tipo di pagamento"},
        {"BTR_D6", "ED_TIPO_D6", "Ricerca il tipo di pagamento"},
    };
    for (const auto &[pulsante, campo, suggerimento] : ricerche)
        if (QWidget *w = Controllo(QString::fromLatin1(campo)))
            Pulsante_ricerca(w, pulsante, suggerimento, [this, w] {
                // The flag turns the field's exit check into a lookup: the list opens even if the
                // text is a valid code or empty. It has to be dropped straight after the call,
                // since a flag left set would open lists at the following ordinary exits.
                m->forza_lista = true;
                Uscita_testata(w);
                m->forza_lista = false;
                Proponi_codice_fiscale();
                // Lists and messages may have taken the focus elsewhere, so it is brought back to
                // the field the lookup belongs to.
                w->setFocus();
            });

    // F9 - Accessori.
    DBG_CON = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_CON"));
    DBG_CON->setColumns(
        {DBG_CON->Colonna("TIPO", "T", 24), DBG_CON->Colonna("ARTICOLO", "Articolo", 140),
         DBG_CON->Colonna("DESC", "Descrizione", 300), DBG_CON->Colonna("UM", "UM", 36),
         DBG_CON->Colonna("QTA", "Quantità", 90, 'N', 3), DBG_CON->Colonna("PREZZO", "Prezzo", 100, 'N', 4),
         DBG_CON->Colonna("SCONTO1", "Sc.1", 50, 'N', 2), DBG_CON->Colonna("SCONTO2", "Sc.2", 50, 'N', 2),
         DBG_CON->Colonna("IMPORTO", "Importo", 100, 'N', 2), DBG_CON->Colonna("IVA", "Iva", 40)});
    Pagina_corpo()->addWidget(DBG_CON, 1);
    Collega_accessori();
    // Both tab controls report to one handler because the current page depends on the two
    // together: the accessories are a tab of the outer control, the remaining pages tabs of the
    // inner one.
    for (QTabWidget *pagine : {static_cast<QTabWidget *>(dxTE_DOCUMENTO), static_cast<QTabWidget *>(PC_DOCUMENTO)})
        QObject::connect(pagine, &QTabWidget::currentChanged, this, [this] { DX_DOCUMENTOChange(); });
    ui::onDoubleClick(
        SB_INFO, [this] { SB_INFODblClick(); }, false);
}

// Searches the whole form by object name, pages and group boxes included, and gives null for a
// name that does not exist. Callers that take optional names rely on that null to skip them.
QWidget *TFM_GESCON::Controllo(const QString &nome) const
{
    return findChild<QWidget *>(nome);
}

// Reads a control as text whatever its kind. Labels and unknown names give an empty string, so
// this cannot be used to read back a label.
QString TFM_GESCON::Testo(const QString &nome) const
{
    QWidget *w = Controllo(nome);
    // Dates are tested first because a date field is a line edit too and would otherwise return
    // its empty mask as text. An empty date reads as an empty string.
    if (auto *d = dynamic_cast<ui::DateEdit *>(w))
        return d->isEmptyDate() ? QString() : d->dateText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

// Writes a text field, a date or a label. Combo boxes are not handled here and are set by index
// where needed.
void TFM_GESCON::Imposta_testo(const QString &nome, const QString &testo)
{
    QWidget *w = Controllo(nome);
    if (auto *d = dynamic_cast<ui::DateEdit *>(w))
        d->setDateText(testo.isEmpty() ? ui::DateEdit::kEmpty : testo);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(testo);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(testo);
    // Remembers the text as already checked. Without this, a value set by the program would look
    // like something the user typed, and leaving the field would run its rule again.
    m->ultimi.insert(nome, testo);
}

bool TFM_GESCON::Crea_tabelle_lavoro()
{
    // The chain stops at the first table that fails, and the frame index comes last because it is
    // built on the _TELSELC table just opened.
    return Apri_tabella_lavoro(
               m->promoz, QStringLiteral("_PROMOZ.DBF"),
               {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 45, 0}, {"DESC1", 'C', 45, 0}, {"PUNTA", 'N', 6, 0}}) &&
           Apri_tabella_lavoro(m->telselc, QStringLiteral("_TELSELC.DBF"),
                               {{"TELAIO", 'C', 20, 0},
                                {"DESC", 'C', 90, 0},
                                {"TARGA", 'C', 10, 0},
                                {"DDEP", 'C', 20, 0},
                                {"PUNTA", 'N', 6, 0},
                                {"GIACENZA", 'N', 13, 3},
                                {"IMPEGNATO", 'N', 13, 3},
                                {"IMPECONTR", 'N', 13, 3}}) &&
           Indice_telai();
}

// The frame list seeks a typed frame through _TELSELC.NTX on TELAIO.
bool TFM_GESCON::Indice_telai()
{
    // A failure while building the index is shown to the user and reported as false, which makes
    // Crea_tabelle_lavoro fail instead of letting the exception escape.
    try {
        m->telselc.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_TELSELC.NTX")).toStdString(),
                         QStringLiteral("TELAIO"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Opens the contract's own tables, then the extra archives, then those of the accessories, and
// returns false at the first failure. The closing actions are registered as soon as the archives
// are open, before the last step that can still fail.
bool TFM_GESCON::Apri_tabelle()
{
    if (!Apri_documento(DBG_CON, m->contratto))
        return false;
    if (!Apri_archivi(false, {&m->comuni, &m->tab_tpa, &m->promozio, &m->promomez, &m->promoacc}, {}, m->catalogo,
                      true))
        return false;
    // The lambda keeps a raw pointer to the state, not a copy of it. This is why the destructor
    // closes the instance before the state is destroyed.
    Alla_chiusura(DBG_CON, [st = m.get()] {
        st->comuni.Close();
        st->tab_tpa.Close();
        st->promozio.Close();
        st->promomez.Close();
        st->promoacc.Close();
    });
    Alla_chiusura(DBG_CON, [t = &m->telselc] { t->Close(); });
    Alla_chiusura(DBG_CON, [t = &m->promoz] { t->Close(); });
    if (!Apri_tabelle_accessori())
        return false;
    // Needs the open archives, so the combo box cannot be filled when the pages are built.
    Carica_combo_listini(CB_LISTINO, 30, false, nullptr);
    return true;
}

bool TFM_GESCON::canClose()
{
    // No question when it is switched off or when the whole program is closing; returning true
    // lets the form go.
    if (!Domanda_uscita_attiva || Sessione_corrente().Chiusura_programma)
        return true;
    // With Domanda_sempre set the question is asked even if nothing changed. Otherwise an
    // untouched contract closes silently.
    if (!Domanda_sempre && !Contratto_modificato())
        return true;
    return Conferma_uscita();
}

bool TFM_GESCON::Contratto_modificato()
{
    const Stato &s = *m;
    // A loaded contract counts as changed when something was typed, unless it is closed. A new one
    // has nothing stored to compare with, so the next line asks whether it was begun at all: a
    // customer, a name, a vehicle or an accessory line.
    if (s.caricato)
        return !s.chiuso && Modifiche_digitate();
    return s.record_cliente > 0 || !ED_CLIENTE->text().trimmed().isEmpty() || !s.mezzo.isEmpty() || Righe_presenti();
}

bool TFM_GESCON::Righe_presenti()
{
    Tabella &b = m->contratto.Buffer();
    // The test for an open table comes first, so that the count is not asked of a buffer that has
    // not been set up.
    return b.IsOpen() && b.RecCount() > 0;
}

ui::WorkGrid *TFM_GESCON::Griglia() const
{
    return DBG_CON;
}

// Brings form and state back to a blank contract. It undoes what a load has locked, hidden or
// disabled, then reads again the defaults that depend on the archives. Since it also clears number
// and date, Dati_causale saves those two before calling it. The order matters at the end: the
// first page is shown before the focus goes to the causal.
void TFM_GESCON::Azzera_variabili(bool)
{
    Stato &s = *m;
    // The grid lets go of the lines before the contract is replaced, so it does not draw from a
    // buffer that is being reset.
    DBG_CON->attachTable(nullptr);
    s.contratto.Nuovo();
    Azzera_accessori();
    if (s.telselc.IsOpen())
        s.telselc.Zap();
    Pulisci_campi(ME_DATA, true, true);
    for (const char *c : {"BC_TAR", "BC_PAS", "RB_ASSI_R", "RB_LIBR_R", "RB_BOLL_R", "RB_PROC_R"})
        if (auto *b = findChild<QCheckBox *>(QString::fromLatin1(c)))
            b->setChecked(false);
    const bool caricato = false;
    s.caricato = s.chiuso = s.vendita_usato = s.mezzo_usato = caricato;
    Segna_caricato(caricato);
    s.causale = s.mmcc = s.ssss = s.pagamento = s.numero_disponibile = 0;
    s.record_cliente = s.record_mezzo = s.record_telaio = 0;
    s.fiscale_confermabile = false;
    s.nome_cliente.clear();
    s.esenzione.clear();
    s.mezzo.clear();
    s.telaio.clear();
    s.tipo_immatricolazione.clear();
    s.tipo_causale.clear();
    s.prezzo = {};
    // With no remembered texts, a field that holds something counts as changed at its first exit,
    // while an empty one does not, because a missing entry reads as an empty string.
    s.ultimi.clear();
    // A loaded contract sets many fields read-only, so the flag is worked out again for each AE_,
    // ED_ and ME_ field instead of undoing single locks.
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString n = w->objectName();
        // Besides the five named fields, the net amounts of the charge rows stay read-only, found
        // by their gross twin. AE_IMPTAR is locked because AE_IMPTARL exists; AE_IMPTARE ends in E
        // and is an exempt amount, so it is open; AE_IMPORTO_P has no twin with an L and is open
        // too.
        if (auto *e = qobject_cast<QLineEdit *>(w);
            e && (n.startsWith(u"AE_") || n.startsWith(u"ED_") || n.startsWith(u"ME_")))
            e->setReadOnly(n == u"AE_PREZZO" || n == u"AE_IMPSCO" || n == u"ED_ALQSCO" || n == u"AE_NUMFAT" ||
                           n == u"ME_DATFAT" ||
                           (n.startsWith(u"AE_IMP") && n.size() > 6 && !n.endsWith(u'L') && !n.endsWith(u'E') &&
                            findChild<QWidget *>(n + u'L') != nullptr));
    }
    // Shows again the lookups that loading a contract hides.
    for (QWidget *w : {BTR_NUMERO, BTR_CAUSALE, BTR_CLIENTE, BTR_MEZZO, BTR_TELAIO})
        if (w)
            w->setVisible(true);
    for (const char *b : {"BTR_PAGAMENTO", "BTR_LOCANA"})
        if (QWidget *w = Controllo(QString::fromLatin1(b)))
            w->setVisible(true);
    Chiudi_pagine(false);
    for (QWidget *w : std::initializer_list<QWidget *>{CB_LISTINO, AE_PAGAMENTO, CB_SESSO,
                                                       Controllo(QStringLiteral("BTR_PAGAMENTO"))})
        if (w)
            w->setEnabled(true);
    dxTE_DOCUMENTO->setEnabled(true);
    // Amounts and insurance wait for the vehicle (Attiva_campi).
    for (const char *p : {"dxTS_IMPORTI", "dxTS_ASSICURAZIONE"})
        dxTE_DOCUMENTO->setTabVisible(dxTE_DOCUMENTO->indexOf(Controllo(QString::fromLatin1(p))), false);
    LMDGB_MEZZO->setTitle(QStringLiteral(" Riferimento Mezzo "));
    LB_D_STATO->setText(QStringLiteral("** APERTO **"));
    // TAB_CON's sigla and its rule.
    Tabella &con = s.contratto.Tabella_di(QStringLiteral("TAB_CON"));
    // TAB_CON is a settings table of which the first record is used. The refresh brings in changes
    // made since it was last read.
    con.Refresh();
    con.GoTop();
    // Read untrimmed, because the rule depends on the character in the third position. "AB*" gives
    // the rule "*", "AB^" the rule "^", and a text shorter than three characters gives none.
    const QString sigla = con.Eof() ? QString() : con.GetString("SIGLA");
    s.regola_sigla =
        sigla.size() >= 3 && (sigla.at(2) == u'*' || sigla.at(2) == u'^') ? QString(sigla.at(2)) : QString();
    // Under the "^" rule the sigla is the first three characters of the user's code and cannot be
    // typed over.
    ED_SIGLA->setReadOnly(s.regola_sigla == u"^");
    if (s.regola_sigla == u"^")
        ED_SIGLA->setText(Sessione_corrente().Codice_utente.left(3));
    // The default payment terms.
    Tabella &mag = s.contratto.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    s.cassa_attiva = !mag.Eof() && mag.GetTrimString("ATTCASSA").toUpper() == u"S";
    Tabella &ditta = s.contratto.Tabella_di(QStringLiteral("DITTA"));
    ditta.Refresh();
    ditta.GoTop();
    s.chiusura_cassa = ditta.Eof() ? QDate() : ditta.GetDate("DI_DATACHI");
    // The working date: the entry date where the company closes by it.
    if (!ditta.Eof() && ditta.GetTrimString("DI_CONCHI").toUpper() == u"S")
        ME_DATA->setDate(ditta.GetDate("DI_DATAENT"));
    const int pagamento = mag.Eof() ? 0 : mag.GetInteger("CODPAGAME");
    Tabella &cp = s.contratto.Tabella_di(QStringLiteral("CONDPAG"));
    cp.Refresh();
    // The positive test comes before the cast, since a negative number turned into an unsigned one
    // would become huge. Codes of payment terms are record numbers, so the upper bound is the
    // record count.
    if (pagamento > 0 && uint32_t(pagamento) <= cp.RecCount()) {
        cp.Go(uint32_t(pagamento));
        // A deleted record or one that fails Senza_rate is not proposed, and the field then stays
        // empty.
        if (!cp.IsDeleted() && Senza_rate(cp)) {
            s.pagamento = pagamento;
            AE_PAGAMENTO->setText(QString::number(pagamento));
            LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
        }
    }
    // Rounding can be typed only if Leggi_opzioni accepted its VAT code and account, so the
    // options have to be read before the first reset for this to take effect.
    AE_IMPARR->setEnabled(!s.iva_arrotondamento.isEmpty());
    TB_CONF->setVisible(true);
    TB_CONF->setEnabled(true);
    TB_CONFMOD->setVisible(true);
    for (QWidget *w :
         {static_cast<QWidget *>(TB_STAMPA), static_cast<QWidget *>(TB_PREV), static_cast<QWidget *>(TB_NEXT)})
        w->setVisible(false);
    // Deletion and invoice belong to a loaded contract.
    TB_ELIMINA->setVisible(false);
    TB_FATTURA->setVisible(false);
    TB_CONFMOD->setEnabled(true);
    s.testo_stato.clear();
    Stato_documento(QString());
    SB_INFO->setPanelText(1, QString());
    Mostra_pagina(QStringLiteral("dxTS_DATI"));
    AE_CODCAUSA->setFocus();
}

// Closes with true what an invoiced or cancelled contract may no longer change, and opens it again
// with false. The accessories and the page of notes are not touched here. It works on enabled
// states and on visibility, apart from the three fields of the first loop, which are made
// read-only.
void TFM_GESCON::Chiudi_pagine(bool chiuso)
{
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_COMMESSA), ED_MEZZO, ED_TELAIO})
        e->setReadOnly(chiuso);
    for (const char *b : {"BTR_COMMESSA", "BTR_MEZZO", "BTR_TELAIO"})
        if (QWidget *w = Controllo(QString::fromLatin1(b)))
            w->setVisible(!chiuso);
    // The down payments are in this list, yet SB_INFODblClick can enable their page again on its
    // own after the administrator's password.
    for (const char *p : {"dxTS_CLIENTE", "dxTS_IMPORTI", "dxTS_PERMUTA", "dxTS_FINANZIAMENTO", "dxTS_ASSICURAZIONE",
                          "dxTS_ACCONTI", "LMDGB_RIEPILOGO"})
        if (QWidget *w = Controllo(QString::fromLatin1(p)))
            w->setEnabled(!chiuso);
    // The customer and the invoice reference of page F2 with them.
    for (const char *n :
         {"AE_MMCC",      "AE_SSSS",       "ED_CLIENTE",    "ED_NOME",      "ED_COGNOME",     "CB_SESSO",
          "ME_DATANA",    "ED_LOCANA",     "ED_PROVNA",     "ED_INDIRIZZO", "ED_CAP",         "ED_LOCALITA",
          "ED_PROVINCIA", "ED_COD_PARTIV", "ED_COD_FISCAL", "AE_PAGAMENTO", "CB_LISTINO",     "BTR_CLIENTE",
          "BTR_LOCANA",   "BTR_PAGAMENTO", "AE_NUMFAT",     "ME_DATFAT",    "JvImageSquare3", "JvImageSquare15"})
        if (QWidget *w = Controllo(QString::fromLatin1(n)))
            w->setEnabled(!chiuso);
}

void TFM_GESCON::Mostra_pagina(const QString &nome)
{
    // The accessories are a tab of the outer control, so they are reached through Vai_al_corpo and
    // not through the inner pages.
    if (nome == u"dxTS_ACCESSORI") {
        Vai_al_corpo(true);
        return;
    }
    Vai_al_corpo(false);
    // An unknown name changes nothing and the current page stays.
    if (QWidget *p = dxTE_DOCUMENTO->findChild<QWidget *>(nome))
        dxTE_DOCUMENTO->setCurrentWidget(p);
}

// The counterpart of Mostra_pagina: it returns the same names, or an empty string when the inner
// control has no current page.
QString TFM_GESCON::Pagina_corrente() const
{
    if (Nel_corpo())
        return QStringLiteral("dxTS_ACCESSORI");
    QWidget *p = dxTE_DOCUMENTO->currentWidget();
    return p ? p->objectName() : QString();
}

// Returns true when the key has been dealt with. The accessory grid gets it first, then come the
// moves of Enter, then the function keys of the pages; what is left goes to the base form.
bool TFM_GESCON::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool ctrl = e->modifiers() == Qt::ControlModifier, nessuno = e->modifiers() == Qt::NoModifier;
    if (DBG_CON && (w == DBG_CON || DBG_CON->isAncestorOf(w))) {
        // The accessory grid's keys; the page keys it leaves to the form.
        if (Tasto_accessori(e))
            return true;
        // From the grid, only F3, F7, F8, F9, F11 and F12 without modifiers go on to the page keys
        // below. Others, such as F2 or F10, are left to the base form.
        const int k = e->key();
        if (!nessuno || (k != Qt::Key_F3 && k != Qt::Key_F7 && k != Qt::Key_F8 && k != Qt::Key_F9 && k != Qt::Key_F11 &&
                         k != Qt::Key_F12))
            return DocumentForm::inputKeyDown(w, e);
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && nessuno) {
        // The moves of Enter that leave the tab order; the exit of the field
        // left runs as for any Enter.
        const Stato &s = *m;
        // The chain below picks the field that follows where the plain tab order would leave the
        // page or pass over fields. Several entries close a loop, such as ED_EMAIL back to
        // ED_DE_AGG1, so that Enter stays on its page.
        const QString n = w->objectName();
        const char *a = nullptr;
        if (n == u"ED_SIGLA" && s.chiuso)
            a = "ED_MTARGA";
        else if (n == u"ED_MMOTORE")
            a = s.chiuso ? "ED_SIGLA" : "ED_CLIENTE";
        else if (n == u"ED_CLIENTE" && (s.caricato || s.record_cliente > 0))
            a = "ED_MEZZO";
        else if (n == u"AE_IMPARR")
            a = "ED_CLIENTE";
        else if (n == u"ED_EMAIL")
            a = "ED_DE_AGG1";
        else if (n == u"ED_ALQROT3" || (n == u"ED_ALQPASE" && s.vendita_usato))
            a = "AE_PREZZOLOR";
        else if ((n == u"CB_CVEND" && CB_CVEND->currentIndex() <= 0) || n == u"AE_PREZZOTRA")
            a = "ED_CODICE_P";
        else if (n == u"ED_POLIZZA_F")
            a = "ED_AZIENDA_F";
        else if (n == u"ED_NOTE_A")
            a = "ED_SCHEDA_A";
        else if (n == u"AE_IMPO_D6")
            a = s.cassa_attiva ? "ED_TIPO_D1" : "ED_NOTE_D1";
        else if (n == u"ED_NOTE3_R")
            a = "ED_NOTE";
        // The move is made only if the target exists and is enabled. On a page that is closed or
        // partly disabled Enter falls through to the ordinary handling.
        if (QWidget *dove = a ? Controllo(QString::fromLatin1(a)) : nullptr; dove && dove->isEnabled()) {
            // The base form handles Enter first and the focus is moved after it, so the target
            // chosen here has the last word.
            DocumentForm::inputKeyDown(w, e); // the exit-check flags
            dove->setFocus();
            return true;
        }
    }
    switch (e->key()) {
    case Qt::Key_F2:
        Mostra_pagina(QStringLiteral("dxTS_DATI"));
        (ED_MEZZO->text().trimmed().isEmpty() ? static_cast<QWidget *>(AE_CODCAUSA) : ED_MEZZO)->setFocus();
        return true;
    case Qt::Key_F5:
        // With Ctrl the key browses to the previous contract, which needs a loaded one to start
        // from. The key counts as handled in either case, so it cannot reach another handler by
        // accident.
        if (ctrl) {
            if (m->caricato)
                TB_PREVClick();
            return true;
        }
        // The insurance page is hidden for used-vehicle sales and until a vehicle is chosen; the
        // key must not bring up a hidden tab.
        if (nessuno &&
            dxTE_DOCUMENTO->isTabVisible(dxTE_DOCUMENTO->indexOf(Controllo(QStringLiteral("dxTS_ASSICURAZIONE")))))
            Mostra_pagina(QStringLiteral("dxTS_ASSICURAZIONE"));
        return true;
    case Qt::Key_F6:
        if (ctrl && m->caricato)
            TB_NEXTClick();
        else if (nessuno)
            Mostra_pagina(QStringLiteral("dxTS_PERMUTA"));
        return true;
    case Qt::Key_F7:
        // The amounts page is hidden until Attiva_campi shows it, so before that the key is
        // consumed without effect.
        if (dxTE_DOCUMENTO->isTabVisible(dxTE_DOCUMENTO->indexOf(Controllo(QStringLiteral("dxTS_IMPORTI")))))
            Mostra_pagina(QStringLiteral("dxTS_IMPORTI"));
        return true;
    case Qt::Key_F8:
        Mostra_pagina(QStringLiteral("dxTS_FINANZIAMENTO"));
        return true;
    case Qt::Key_F9:
        // From the lines back to the first page.
        if (!Nel_corpo())
            Mostra_pagina(QStringLiteral("dxTS_ACCESSORI"));
        else if (Mostra_pagina(QStringLiteral("dxTS_DATI")), !Nel_corpo())
            ED_SIGLA->setFocus();
        return true;
    case Qt::Key_F10:
        TB_CONFClick(TB_CONF);
        return true;
    case Qt::Key_F11:
        Mostra_pagina(QStringLiteral("dxTS_ALTRI"));
        return true;
    case Qt::Key_F12:
        Mostra_pagina(QStringLiteral("dxTS_CLIENTE"));
        return true;
    case Qt::Key_F3:
        TB_ELIMINAClick();
        return true;
    default:
        break;
    }
    return DocumentForm::inputKeyDown(w, e);
}

// Accepts the typed causal and goes on to the contract. With completo the form is first reset and
// prepared for a new contract; then, if nothing is loaded yet, a contract with this number, date
// and causal is looked for. When there is none the form simply stays in entry mode.
void TFM_GESCON::Dati_causale(bool completo)
{
    Stato &s = *m;
    const int codice = Stringa_in_intero(AE_CODCAUSA->text());
    // A causal already accepted is not read twice. Callers that want it read again set s.causale
    // to zero beforehand.
    if (codice != s.causale || s.causale == 0) {
        Tabella &c = s.contratto.Tabella_di(QStringLiteral("CAUSAMAG"));
        c.Refresh();
        // The comma expression moves to the record before asking whether it is deleted, and it is
        // reached only after the range test, so Go is not called with a number beyond the table.
        if (codice <= 0 || uint32_t(codice) > c.RecCount() || (c.Go(uint32_t(codice)), c.IsDeleted())) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale \"") + AE_CODCAUSA->text().trimmed() +
                             QStringLiteral("\" inesistente in archivio"));
            Azzera_variabili(true);
            return;
        }
        // A causal of another type opens the list and ends here. The lookup's own handler calls
        // this method again for the causal chosen there.
        if (!c.GetTrimString("TIPO").toUpper().contains(u'Q')) {
            if (auto *b = qobject_cast<QAbstractButton *>(BTR_CAUSALE))
                b->click();
            return;
        }
        // The reset below empties number and date, which the user may have typed before the
        // causal, so they are kept and written back.
        const QString numero = AE_NUMERO->text(), data = ME_DATA->dateText();
        if (completo)
            Azzera_variabili(true);
        // Positioned again after the reset and before the fields of the causal are read.
        c.Go(uint32_t(codice));
        AE_NUMERO->setText(numero);
        ME_DATA->setDateText(data);
        AE_CODCAUSA->setText(QString::number(codice));
        s.causale = codice;
        LB_D_CAUSALE->setText(c.GetTrimString("DESC"));
        s.tipo_causale = c.GetTrimString("TIPO").toUpper();
        // A filled USATO makes the contract a used-vehicle sale. This decides which charges are
        // open, where the price comes from and which VAT codes are allowed.
        s.vendita_usato = !c.GetTrimString("USATO").isEmpty();
        if (const int commessa = c.GetInteger("COMMESSA"); commessa > 0)
            AE_COMMESSA->setText(QString::number(commessa));
        if (completo) {
            Tabella &con = s.contratto.Tabella_di(QStringLiteral("TAB_CON"));
            con.Refresh();
            con.GoTop();
            // With a counter of 41 the status bar offers number 42, and with no record in TAB_CON
            // it offers 1. The number is only displayed here, not written into the field.
            s.numero_disponibile = (con.Eof() ? 0 : con.GetLong("N_CONTRA")) + 1;
            s.testo_stato =
                QStringLiteral(" Inserimento. N° Contratto disponibile : ") + QString::number(s.numero_disponibile);
            SB_INFO->setPanelText(0, s.testo_stato);
            SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina degli Accessori"));
            if (!ED_SIGLA->isReadOnly()) {
                const QString sigla = con.Eof() ? QString() : con.GetString("SIGLA");
                // A sigla that begins with two asterisks or a blank, or is empty, gives no
                // proposal. Other values are proposed trimmed.
                ED_SIGLA->setText(sigla.startsWith(QStringLiteral("**")) || sigla.isEmpty() || sigla.at(0) == u' '
                                      ? QString()
                                      : sigla.trimmed());
            }
        }
    }
    // On a new contract this call usually finds nothing and returns false, which is no error: the
    // entry goes on with the fields just prepared.
    if (!s.caricato)
        Carica_dati();
}

// Loads the contract that matches number, date and causal and turns the form from entry to
// editing. Before a successful load nothing but the status bar has changed, and on failure its two
// texts are put back.
bool TFM_GESCON::Carica_dati()
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    const QString pannello0 = SB_INFO->panelText(0), pannello1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Contratto in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // Shows the busy cursor until the method ends, on each way out.
    ui::BusyCursor clessidra;
    if (!c.Carica(Stringa_in_intero(AE_NUMERO->text()), ME_DATA->date(), Stringa_in_intero(AE_CODCAUSA->text()))) {
        SB_INFO->setPanelText(0, pannello0);
        SB_INFO->setPanelText(1, pannello1);
        return false;
    }
    s.caricato = true;
    Segna_caricato(true);
    s.chiuso = c.Chiuso();
    // The customer comes from the contract, not from what the form held.
    s.mmcc = s.ssss = 0;
    s.record_cliente = 0;
    Mostra_contratto();
    for (const QString &a : c.Avvisi())
        Mostra_messaggio(a);
    // Has to come before the two boxes are set below, because Attiva_campi clears them both.
    Attiva_campi();
    Totali_contratto();
    // The boxes follow the stored plate and transfer amounts (a set state
    // runs no click handler).
    BC_TAR->setChecked(Stringa_in_numero(Testo(QStringLiteral("AE_IMPTAR"))) +
                           Stringa_in_numero(Testo(QStringLiteral("AE_IMPTARE"))) >
                       0);
    BC_PAS->setChecked(Stringa_in_numero(Testo(QStringLiteral("AE_IMPPAS"))) +
                           Stringa_in_numero(Testo(QStringLiteral("AE_IMPPASE"))) >
                       0);
    // Attached once the buffer has been filled by the load, so the grid shows finished lines.
    DBG_CON->attachTable(&c.Buffer());
    // A loaded contract keeps its key and its customer's person.
    for (const char *n : {"AE_NUMERO", "ME_DATA", "AE_CODCAUSA", "AE_MMCC", "AE_SSSS", "ED_CLIENTE", "ED_NOME",
                          "ED_COGNOME", "ED_LOCANA", "ED_PROVNA", "ME_DATANA", "ED_COD_PARTIV", "ED_COD_FISCAL"})
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(n)))
            e->setReadOnly(true);
    // A combo box has no read-only mode, so it is disabled where the text fields are only locked.
    CB_SESSO->setEnabled(false);
    for (QWidget *w : {BTR_CLIENTE, BTR_NUMERO, BTR_CAUSALE, Controllo(QStringLiteral("BTR_LOCANA"))})
        if (w)
            w->setVisible(false);
    if (s.chiuso)
        Chiudi_pagine(true);
    // A down payment that went through a closed cash day stays as it is; one
    // with an amount but no date went through no cash day and stays open to
    // get its date.
    for (int n = 1; n <= 6; ++n) {
        const QDate data = c.Valore(QStringLiteral("DATA_D%1").arg(n)).toDate();
        // With the last closed day at 31.01, a payment dated 31.01 is locked and one dated 01.02
        // stays open. An amount of zero, an inactive cash desk or an invalid closing date also
        // leaves the row open.
        const bool chiuso = s.cassa_attiva && c.Numero(QStringLiteral("IMPO_D%1").arg(n)) != 0 && data.isValid() &&
                            s.chiusura_cassa.isValid() && data <= s.chiusura_cassa;
        // The lock set here is what Stato_salvataggio later reads from the date field to tell the
        // save which payments are not to be touched.
        for (const QString &nome : {QStringLiteral("ED_NOTE_D%1"), QStringLiteral("ME_DATA_D%1"),
                                    QStringLiteral("AE_IMPO_D%1"), QStringLiteral("ED_TIPO_D%1")})
            if (auto *e = findChild<QLineEdit *>(nome.arg(n)))
                e->setReadOnly(chiuso);
    }
    TB_STAMPA->setVisible(true);
    // An invoiced or cancelled contract is neither deleted nor invoiced
    // again; one held by another workstation is not saved here at all.
    for (QWidget *b :
         {static_cast<QWidget *>(TB_ELIMINA), static_cast<QWidget *>(TB_CONFMOD), static_cast<QWidget *>(TB_FATTURA)})
        b->setVisible(!s.chiuso);
    // A contract in read-only mode keeps its buttons in place but disabled, so the previous and
    // next buttons can still be used to browse.
    for (QWidget *b : {static_cast<QWidget *>(TB_CONF), static_cast<QWidget *>(TB_CONFMOD),
                       static_cast<QWidget *>(TB_FATTURA), static_cast<QWidget *>(TB_ELIMINA)})
        b->setEnabled(!c.Sola_lettura());
    TB_PREV->setVisible(true);
    TB_NEXT->setVisible(true);
    const QString testo = QStringLiteral(" Modifica Contratto n° ") + AE_NUMERO->text().trimmed() +
                          QStringLiteral(" del ") + ME_DATA->dateText() +
                          // A contract held elsewhere says why it cannot be saved.
                          (c.Sola_lettura() ? QStringLiteral(" (in uso su un'altra postazione)") : QString());
    s.testo_stato = testo;
    SB_INFO->setPanelText(0, testo);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina degli Accessori"));
    return true;
}

// Copies the loaded contract to the controls and to the state. Fields find their control by name,
// then come the parts that need more than that: the owner's address, the combo boxes, the prices
// and the data read from other tables.
void TFM_GESCON::Mostra_contratto()
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    for (QLabel *l : {LB_D_PAGAMENTO, LB_D_DTELAIO, LB_D_IVA_P})
        l->clear();
    const QHash<QString, QVariant> &v = c.Valori();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const QString campo = it.key();
        // The key is already on the form, as it is what the contract was found by.
        if (campo == u"NUMERO" || campo == u"DATA" || campo == u"CODCAUSA")
            continue;
        // The prefixes are tried in a fixed order and the first control that exists wins. A field
        // without a control is skipped.
        QString nome;
        if (Controllo(QStringLiteral("AE_") + campo))
            nome = QStringLiteral("AE_") + campo;
        else if (Controllo(QStringLiteral("ED_") + campo))
            nome = QStringLiteral("ED_") + campo;
        else if (Controllo(QStringLiteral("ME_") + campo))
            nome = QStringLiteral("ME_") + campo;
        if (nome.isEmpty())
            continue;
        const QVariant &x = it.value();
        QString testo;
        // An invalid date becomes an empty field. Numbers depend on the control: one without
        // decimals gets a whole number, others are rounded to two decimals.
        if (x.typeId() == QMetaType::QDate)
            testo = x.toDate().isValid() ? x.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        else if (x.typeId() == QMetaType::Double)
            testo = dynamic_cast<ui::AlignEdit *>(Controllo(nome)) &&
                            static_cast<ui::AlignEdit *>(Controllo(nome))->numDec() == 0
                        ? Intero_o_vuoto(int64_t(x.toDouble()))
                        : Decimale_o_vuoto(Arrotonda(2, x.toDouble()));
        else
            testo = x.toString();
        // Written through Imposta_testo, so leaving a field that was not touched does not run its
        // rule on a loaded contract.
        Imposta_testo(nome, testo);
    }
    // The owner of the trade-in shares field names with the customer.
    for (const char *f : {"INDIRIZZO", "LOCALITA", "CAP", "PROVINCIA", "COD_FISCAL", "COD_PARTIV"})
        Imposta_testo(QStringLiteral("ED_") + QString::fromLatin1(f) + QStringLiteral("INC"),
                      c.Testo(QString::fromLatin1(f)));
    // The loop above has put the owner's address into the customer's controls, since both go by
    // the same field names. They are emptied here and filled by Dati_Cliente from the customer
    // archive if the contract has a customer record.
    for (const char *f : {"INDIRIZZO", "LOCALITA", "CAP", "PROVINCIA", "COD_FISCAL", "COD_PARTIV"})
        Imposta_testo(QStringLiteral("ED_") + QString::fromLatin1(f), QString());
    // Price lists count from 1 and the entries from 0: list 3 selects entry 2. A number outside
    // the entries falls back to the first.
    const int listino = int(c.Numero(QStringLiteral("LISTINO")));
    CB_LISTINO->setCurrentIndex(listino >= 1 && listino <= CB_LISTINO->count() ? listino - 1 : 0);
    CB_CVEND->setCurrentIndex(int(c.Numero(QStringLiteral("CVEND"))) == 1 ? 1 : 0);
    if (QWidget *g = Controllo(QStringLiteral("LMDGB_INCARICO")))
        g->setEnabled(CB_CVEND->currentIndex() == 1);
    for (const char *f : {"ASSI_R", "LIBR_R", "BOLL_R", "PROC_R"})
        if (auto *b = findChild<QCheckBox *>(QStringLiteral("RB_") + QString::fromLatin1(f)))
            b->setChecked(c.Testo(QString::fromLatin1(f)).toUpper() == u"X");
    LB_D_STATO->setText(c.Etichetta_stato());
    // A contract stored without a sigla under the user's-code rule takes the
    // user's code, which may then be changed (the sigla becomes compulsory).
    ED_SIGLA->setReadOnly(s.regola_sigla == u"^");
    if (c.Testo(QStringLiteral("SIGLA")).isEmpty() && s.regola_sigla == u"^") {
        ED_SIGLA->setText(Sessione_corrente().Codice_utente.left(3));
        ED_SIGLA->setReadOnly(false);
        s.regola_sigla = QStringLiteral("*");
    }
    s.pagamento = int(c.Numero(QStringLiteral("PAGAMENTO")));
    s.tipo_immatricolazione = c.Testo(QStringLiteral("TIPO")).toUpper();
    // The prices are kept as stored, not as displayed. A later exit compares the typed text with
    // these figures rounded to cents and so does not take the formatting for a change.
    s.prezzo.netto = c.Numero(QStringLiteral("PREZZO"));
    s.prezzo.lordo = c.Numero(QStringLiteral("PREZZOLOR"));
    s.prezzo.applicato = c.Numero(QStringLiteral("PREZZOAPP"));
    s.prezzo.percentuale = c.Numero(QStringLiteral("SCONTO"));
    s.prezzo.sconto_netto = c.Numero(QStringLiteral("IMPSCO"));
    s.prezzo.sconto_lordo = c.Numero(QStringLiteral("IMPSCOLOR"));
    s.prezzo.iva_listino = c.Testo(QStringLiteral("ALQLIS"));
    s.prezzo.iva_sconto = c.Testo(QStringLiteral("ALQSCO"));
    s.prezzo.sconto_massimo = c.Sconto_massimo();
    // Customer, model and frame as the load found them.
    if (c.Record_cliente())
        Dati_Cliente(c.Record_cliente(), false);
    Tabella &cp = c.Tabella_di(QStringLiteral("CONDPAG"));
    if (s.pagamento > 0 && uint32_t(s.pagamento) <= cp.RecCount()) {
        cp.Go(uint32_t(s.pagamento));
        if (!cp.IsDeleted())
            LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
    }
    // Vehicle and frame are taken as the contract's load found them and do not pass through
    // Carica_mezzo or Prendi_telaio, which would replace the stored prices and charges by those of
    // the archive.
    s.record_mezzo = c.Record_mezzo();
    s.mezzo_usato = c.Mezzo_usato();
    if (s.record_mezzo) {
        s.mezzo = c.Testo(QStringLiteral("MEZZO"));
        Tabella &mz = c.Tabella_di(QStringLiteral("MEZZI"));
        mz.Go(s.record_mezzo);
        LMDGB_MEZZO->setTitle(QStringLiteral(" Mezzo : ") + mz.GetTrimString("DESC"));
    } else {
        LMDGB_MEZZO->setTitle(QStringLiteral(" Riferimento Mezzo "));
    }
    s.record_telaio = c.Record_telaio();
    if (s.record_telaio) {
        s.telaio = c.Testo(QStringLiteral("TELAIO"));
        LB_D_DTELAIO->setText(c.Descrizione_telaio());
        ED_MTARGA->setText(c.Targa_telaio());
        ED_MMOTORE->setText(c.Motore_telaio());
    }
    // The trade-in's purchase VAT code (kept by the load only when found).
    if (const QString iva_p = c.Testo(QStringLiteral("IVA_P")); !iva_p.isEmpty()) {
        Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
        if (Aliquota_iva(iva, iva_p) >= 0)
            LB_D_IVA_P->setText(iva.GetTrimString("DESCRIZION"));
    }
}

// Collects the typed amounts and codes under their field names, which is the form the totals
// calculation takes. AE_ fields become numbers, ED_ fields trimmed text; dates and controls
// without a prefix of two letters and an underscore are left out.
QHash<QString, QVariant> TFM_GESCON::Valori_controlli() const
{
    QHash<QString, QVariant> v;
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        const QString n = e->objectName();
        if (n.size() < 4 || n.at(2) != u'_')
            continue;
        const QString campo = n.mid(3);
        if (n.startsWith(u"AE_"))
            v.insert(campo, Stringa_in_numero(e->text()));
        else if (n.startsWith(u"ED_"))
            v.insert(campo, e->text().trimmed());
    }
    // Given as a number because the combo box is not a line edit and the loop above does not see
    // it.
    v.insert(QStringLiteral("CVEND"), double(CB_CVEND->currentIndex() == 1 ? 1 : 0));
    return v;
}

// Works the totals out again from what the controls show at this moment plus the accessory lines,
// so it also covers changes not saved yet. It writes to labels and to the two remembered totals
// but does not alter a price.
void TFM_GESCON::Totali_contratto()
{
    Stato &s = *m;
    if (!s.contratto.Aperto())
        return;
    Contratto_vendita &c = s.contratto;
    // The type needs its namespace because inside the class the same name means this method.
    const vorn::Totali_contratto t = Calcola_totali_contratto(
        c.Tabella_di(QStringLiteral("TAB_IVA")), Parti_contratto_da(Valori_controlli(), s.esenzione),
        c.Righe_accessori(), c.Totale_merci_accessori(), c.Totale_spese_accessori());
    for (const QString &x : t.messaggi)
        Mostra_messaggio(x);
    s.totale_targa = t.targa;
    s.totale_passaggio = t.passaggio;
    // Some results go to two labels: the down payments and the balance appear on the main page and
    // on the down payments page, and the contract total in both columns.
    const std::pair<const char *, double> valori[] = {
        {"LB_D_IMP_LIS", t.listino},
        {"LB_D_IMP_SCO", t.sconto},
        {"LB_D_IMP_IMM", t.immatricolazione},
        {"LB_D_IMP_TAR", t.targa},
        {"LB_D_IMP_PAS", t.passaggio},
        {"LB_D_IMP_PRO", t.promozioni},
        {"LB_D_IMP_ROT", t.rottamazioni},
        {"LB_D_IMP_CHI", t.chiavi_mano},
        {"LB_D_IMP_ACC", t.accessori},
        {"LB_D_IMP_SPE", t.spese},
        {"LB_D_IMP_IVA", t.iva},
        {"LB_D_IMP_TOT", t.totale},
        {"LB_D_IMP_TOT_L", t.totale},
        {"LB_D_IMP_PER", t.permuta},
        {"LB_D_IMP_FIN", t.finanziamento},
        {"LB_D_IMP_ASS", t.assicurazione},
        {"LB_D_IMP_VER", t.acconti},
        {"LB_D_IMP_VER_ACC", t.acconti},
        {"LB_D_IMP_SAL", t.saldo},
        {"LB_D_IMP_SAL_ACC", t.saldo},
        {"LB_D_IMP_LIS_L", t.listino_l},
        {"LB_D_IMP_SCO_L", t.sconto_l},
        {"LB_D_IMP_IMM_L", t.immatricolazione_l},
        {"LB_D_IMP_TAR_L", t.targa_l},
        {"LB_D_IMP_PAS_L", t.passaggio_l},
        {"LB_D_IMP_PRO_L", t.promozioni_l},
        {"LB_D_IMP_ROT_L", t.rottamazioni_l},
        {"LB_D_IMP_CHI_L", t.chiavi_mano_l},
        {"LB_D_IMP_ACC_L", t.accessori_l},
        {"LB_D_IMP_SPE_L", t.spese_l},
        {"LB_D_IMP_IVA_L", t.differenza_iva},
        {"LB_D_IMPARR", t.arrotondamento_mostrato},
    };
    for (const auto &[nome, valore] : valori)
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setText(importoMostrato(valore));
    // Comes after the loop, which would otherwise overwrite the text with the amount.
    if (t.esente_iva)
        findChild<QLabel *>(QStringLiteral("LB_D_IMP_IVA"))->setText(QStringLiteral("Esente IVA"));
}

// Fills the total line under each group of charges. Taxed parts count with their VAT and exempt
// parts with their plain amount, so the plate total with 122.00 taxed and 10.00 exempt is 132.00.
void TFM_GESCON::calcolivari()
{
    // Rounding after each addition keeps the sum free of binary remainders, so the test for zero
    // below is reliable. A zero sum shows the caption without a figure.
    const auto somma = [this](std::initializer_list<const char *> campi) {
        double s = 0;
        for (const char *c : campi)
            s = Arrotonda(2, s + Stringa_in_numero(Testo(QString::fromLatin1(c))));
        return s == 0 ? QStringLiteral("Totale €. ") : QStringLiteral("Totale €. ") + importoMostrato(s);
    };
    Imposta_testo(QStringLiteral("LB_D_IMMLIB"), somma({"AE_IMPIMMLIBL", "AE_IMPIMMLIBE"}));
    Imposta_testo(QStringLiteral("LB_D_TAR"), somma({"AE_IMPTARL", "AE_IMPTARE"}));
    Imposta_testo(QStringLiteral("LB_D_PAS"), somma({"AE_IMPPASL", "AE_IMPPASE"}));
    Imposta_testo(QStringLiteral("LB_D_PRO1"), somma({"AE_IMPPRO1L", "AE_IMPPRO2L"}));
    Imposta_testo(QStringLiteral("LB_D_PRO2"), somma({"AE_IMPPRO3L", "AE_IMPPRO4L"}));
    Imposta_testo(QStringLiteral("LB_D_ROT"), somma({"AE_IMPROT1L", "AE_IMPROT2L", "AE_IMPROT3L"}));
}

namespace {

// TAB_CON's vehicle discount code and whether ARTVAR has it.
std::pair<QString, bool> scontoMezzoContratto(Contratto_vendita &c)
{
    // Reads the settings again at each call, so a discount code changed in TAB_CON takes effect
    // without reopening the form.
    Tabella &con = c.Tabella_di(QStringLiteral("TAB_CON"));
    con.Refresh();
    con.GoTop();
    const QString sconto = con.Eof() ? QString() : con.GetTrimString("CODICESCOM").toUpper();
    // No code configured is a different case from a code that is not found: the first is silent in
    // Carica_mezzo, the second brings a warning. Returning the code along with the flag lets the
    // caller tell them apart.
    if (sconto.isEmpty())
        return {sconto, false};
    Tabella &av = c.Tabella_di(QStringLiteral("ARTVAR"));
    av.SetOrder(1);
    // The code is padded to the 20 characters of the key, and cut there if longer. The comparison
    // afterwards makes sure the record carries exactly this code.
    return {sconto, av.Seek(sconto.leftJustified(20, u' ', true)) && av.GetTrimString("CODICE").toUpper() == sconto};
}

} // namespace

// Sets which price and charge fields are open for the kind of sale. It first closes everything and
// then opens what applies, so switching between new and used leaves nothing open by mistake. The
// amounts keep their values, but the two "Attiva" boxes are cleared and have to be set again by
// the caller if needed.
void TFM_GESCON::Attiva_campi()
{
    Stato &s = *m;
    const auto abilita = [this](std::initializer_list<const char *> nomi, bool on) {
        for (const char *n : nomi)
            if (QWidget *w = Controllo(QString::fromLatin1(n)))
                w->setEnabled(on);
    };
    // Switches whole charge rows by their index in Voci. The gross field is skipped on exempt
    // rows, where it does not exist.
    const auto voci = [&](std::initializer_list<int> righe, bool on) {
        for (int i : righe) {
            const Riga_voce &v = Voci[i];
            abilita({v.codice, v.netto, v.iva}, on);
            if (v.lordo)
                abilita({v.lordo}, on);
            // The row's two lookups with it.
            const QByteArray codice = QByteArray("BTR_") + QByteArray(v.codice + 6);
            // The names are put together as in Costruisci_pagine, so the two lookups of a row
            // follow its fields.
            const QByteArray iva = QByteArray("BTR_ALQ") + QByteArray(v.iva + 6);
            abilita({codice.constData(), iva.constData()}, on);
        }
    };
    abilita({"AE_PREZZOAPP", "AE_SCONTO", "AE_IMPSCO", "AE_IMPSCOLOR", "ED_ALQSCO", "BTR_PROMOZIONI"}, false);
    voci({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false);
    for (QCheckBox *b : {BC_TAR, BC_PAS}) {
        b->setEnabled(false);
        b->setChecked(false);
    }
    const int assicurazione = dxTE_DOCUMENTO->indexOf(Controllo(QStringLiteral("dxTS_ASSICURAZIONE")));
    dxTE_DOCUMENTO->setTabVisible(assicurazione, false);
    dxTE_DOCUMENTO->setTabVisible(dxTE_DOCUMENTO->indexOf(Controllo(QStringLiteral("dxTS_IMPORTI"))), true);
    if (!s.vendita_usato) {
        // The discount fields open only if the discount code of TAB_CON exists in ARTVAR.
        if (scontoMezzoContratto(s.contratto).second)
            abilita({"AE_PREZZOAPP", "AE_SCONTO", "AE_IMPSCO", "AE_IMPSCOLOR", "ED_ALQSCO"}, true);
        // Rows 4 and 5, the transfer of ownership, are missing here because they are opened below
        // for both kinds of sale.
        voci({0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12}, true);
        abilita({"BTR_PROMOZIONI"}, true);
        BC_TAR->setEnabled(true);
        dxTE_DOCUMENTO->setTabVisible(assicurazione, true);
    }
    voci({4, 5}, true);
    BC_PAS->setEnabled(true);
}

// Takes a customer from the archive into state and controls. A customer chosen by the user comes
// with completo set and also gets the checks, the price list, the credit limit and the payment
// terms. A contract being loaded passes false and stops halfway, so its stored terms are not
// replaced by the customer's present ones.
void TFM_GESCON::Dati_Cliente(uint32_t record, bool completo)
{
    Stato &s = *m;
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(record);
    // The customer already in use (a list sets the account to 0 first).
    if (c.GetInteger("MMCC") == s.mmcc && c.GetInteger("SSSS") == s.ssss)
        return;
    // A customer marked "**" in NOTE2 cannot get a new contract and the customer block is emptied.
    // A contract already stored for such a customer can still be opened.
    if (completo && c.GetTrimString("NOTE2") == u"**") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile emettere un Contratto per questo cliente"));
        Svuota_cliente();
        AE_MMCC->setFocus();
        return;
    }
    s.mmcc = c.GetInteger("MMCC");
    s.ssss = c.GetInteger("SSSS");
    s.record_cliente = record;
    AE_MMCC->setText(QString::number(s.mmcc));
    AE_SSSS->setText(QString::number(s.ssss));
    s.nome_cliente = c.GetTrimString("RAG_SOC");
    ED_CLIENTE->setText(s.nome_cliente);
    // Held in the state only if its rate is exactly 0. A code with a rate or one that is not found
    // is dropped here, though the field on the customer page still shows it as stored.
    s.esenzione = c.GetTrimString("ESE_IVA").toUpper();
    Tabella &iva = s.contratto.Tabella_di(QStringLiteral("TAB_IVA"));
    if (!s.esenzione.isEmpty() && Aliquota_iva(iva, s.esenzione) != 0)
        s.esenzione.clear();
    for (const char *f :
         {"INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "NOME", "COGNOME", "LOCANA", "PROVNA", "COD_PARTIV",
          "COD_FISCAL", "TELUFF", "TELEFAX", "CELLULARE", "EMAIL", "TELEFONO", "DE_AGG1", "DE_AGG2", "DIC_INTENT"})
        Imposta_testo(QStringLiteral("ED_") + QString::fromLatin1(f), c.GetTrimString(f));
    const QDate nascita = c.GetDate("DATANA");
    Imposta_testo(QStringLiteral("ME_DATANA"),
                  nascita.isValid() ? nascita.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    Imposta_testo(QStringLiteral("ED_ESE_IVA"), c.GetTrimString("ESE_IVA").toUpper());
    Imposta_testo(QStringLiteral("ED_IVA_AGE"), c.GetTrimString("IVA_AGE").toUpper());
    // Another customer's concessional code must reach the lines already
    // there, else they keep the previous customer's VAT.
    if (const QString prima = std::exchange(s.iva_agevolata, c.GetTrimString("IVA_AGE").toUpper());
        completo && s.iva_agevolata != prima)
        ModificaCodiciIva(s.iva_agevolata.isEmpty());
    const QString sesso = c.GetTrimString("SESSO").toUpper();
    CB_SESSO->setCurrentIndex(sesso == u"M" ? 0 : sesso == u"F" ? 1 : -1);
    const QString persona = c.GetTrimString("PERSONA_FG").toUpper();
    // Both P and F mean a natural person and give entry 0. The test for an empty text is needed
    // because an empty string is contained in any string. An unknown letter leaves the box without
    // a choice.
    CB_PERSONA_FG->setCurrentIndex(!persona.isEmpty() && QStringLiteral("PF").contains(persona) ? 0
                                   : persona == u"I"                                            ? 1
                                   : persona == u"G"                                            ? 2
                                   : persona == u"N"                                            ? 3
                                   : persona == u"R"                                            ? 4
                                                                                                : -1);
    LB_D_ESE_IVA->clear();
    if (const QString e = c.GetTrimString("ESE_IVA"); !e.isEmpty() && Aliquota_iva(iva, e) >= 0)
        LB_D_ESE_IVA->setText(iva.GetTrimString("ESENZIONE"));
    // The birthplace's town code, for the fiscal code.
    if (const QString luogo = Testo(QStringLiteral("ED_LOCANA")).trimmed().toUpper();
        !luogo.isEmpty() && s.comuni.IsOpen()) {
        // The town is sought by name, padded to 25 characters as the index expects. The code found
        // is needed by Proponi_codice_fiscale and by the check of a typed fiscal code.
        s.comuni.Refresh();
        s.comuni.SetOrder(1);
        if (s.comuni.Seek(luogo.leftJustified(25, u' ', true)))
            s.comune_nascita = s.comuni.GetTrimString("CODCOM");
    }
    // A customer from the archive is changed there, not here.
    for (const char *n :
         {"ED_NOME", "ED_COGNOME", "ED_LOCANA", "ED_PROVNA", "ME_DATANA", "ED_COD_PARTIV", "ED_COD_FISCAL"})
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(n)))
            e->setReadOnly(true);
    CB_SESSO->setEnabled(false);
    if (QWidget *b = Controllo(QStringLiteral("BTR_LOCANA")))
        b->setVisible(false);
    // Loading a stored contract ends here. What follows would overwrite its price list and payment
    // terms.
    if (!completo)
        return;
    if (c.GetTrimString("COD_PARTIV").isEmpty() && c.GetTrimString("COD_FISCAL").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale."));
    } else {
        Controllo_piva_cf(c.GetTrimString("COD_PARTIV"), true);
        Controllo_piva_cf(c.GetTrimString("COD_FISCAL"), true);
    }
    const int listino = c.GetInteger("LISTINO");
    CB_LISTINO->setCurrentIndex(listino >= 1 && listino <= 30 ? listino - 1 : 0);
    // A limit of zero means that no limit is checked. With a limit of 5,000.00 and a balance of
    // 5,200.00 the warning appears, with equal amounts it does not. It is only a warning and the
    // customer stays accepted.
    if (const double fido = c.GetDouble("FIDO"); fido > 0) {
        Tabella &ditta = s.contratto.Tabella_di(QStringLiteral("DITTA"));
        ditta.Refresh();
        ditta.GoTop();
        double saldo = 0;
        Saldo_conto_contabile(c.GetInteger("MMCC"), c.GetInteger("SSSS"),
                              ditta.Eof() ? 0 : ditta.GetInteger("DI_ANNOLAV"), true, saldo);
        if (fido < saldo)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente fuori Fido"));
    }
    // Payment terms: the customer's, else the warehouse default, without instalments.
    Tabella &cp = s.contratto.Tabella_di(QStringLiteral("CONDPAG"));
    Tabella &mag = s.contratto.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    s.pagamento = 0;
    // The customer's own terms are tried first, the default of TAB_MAG after them. The loop stops
    // with the table standing on the accepted record, which the description below is read from.
    for (int codice : {c.GetInteger("COD_PAG"), mag.Eof() ? 0 : mag.GetInteger("CODPAGAME")}) {
        if (codice <= 0 || uint32_t(codice) > cp.RecCount())
            continue;
        cp.Go(uint32_t(codice));
        if (!cp.IsDeleted() && Senza_rate(cp)) {
            s.pagamento = codice;
            break;
        }
    }
    AE_PAGAMENTO->setText(s.pagamento ? QString::number(s.pagamento) : QString());
    LB_D_PAGAMENTO->setText(s.pagamento ? cp.GetTrimString("PAGAMENTO") : QString());
    ED_CLIENTE->setFocus();
}

// Opens the customer list and takes the choice. Without a choice the accepted account and name are
// written back, so a half-typed name does not stay beside another customer's account.
void TFM_GESCON::BTR_CLIENTEClick()
{
    Stato &s = *m;
    Tabella &c = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    const QString nome = ED_CLIENTE->text().trimmed().toUpper();
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    // By name when a name other than the accepted one is typed.
    const bool per_nome = nome != s.nome_cliente || (s.nome_cliente.isEmpty() && mmcc == s.mmcc && ssss == s.ssss);
    // Asks for the list by name when a different name was typed, or when there is no accepted name
    // and the account is unchanged; otherwise by account.
    const int r = Apri_lista_clienti(c, nome, mmcc, per_nome ? 2 : 1, ssss);
    if (r > 0) {
        // Zeroed so that Dati_Cliente does not take a renewed choice of the same customer as
        // already done.
        s.mmcc = s.ssss = 0;
        Dati_Cliente(uint32_t(r), true);
        Totali_contratto();
        return;
    }
    AE_MMCC->setText(Intero_o_vuoto(s.mmcc));
    AE_SSSS->setText(Intero_o_vuoto(s.ssss));
    ED_CLIENTE->setText(s.nome_cliente);
    ED_CLIENTE->setFocus();
}

// Picks a stored contract and loads it through Dati_causale, as if its number, date and causal had
// been typed.
void TFM_GESCON::BTR_NUMEROClick()
{
    Stato &s = *m;
    Tabella &t = s.contratto.Tabella_di(QStringLiteral("CONTRATT"));
    Tabella &clienti = s.contratto.Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_contratti(t, &clienti, 1, false, QString(), QString());
    // The list moves the customers and the causals: back to the contract's.
    if (s.record_cliente > 0)
        clienti.Go(s.record_cliente);
    if (s.causale > 0)
        s.contratto.Tabella_di(QStringLiteral("CAUSAMAG")).Go(uint32_t(s.causale));
    if (r > 0)
        t.Go(uint32_t(r));
    // A cancelled list and a record without a number end the same way: nothing is changed and the
    // focus goes to the causal.
    if (r <= 0 || t.GetLong("NUMERO") <= 0) {
        AE_CODCAUSA->setFocus();
        return;
    }
    AE_NUMERO->setText(QString::number(t.GetLong("NUMERO")));
    ME_DATA->setDate(t.GetDate("DATA"));
    AE_CODCAUSA->setText(QString::number(t.GetLong("CODCAUSA")));
    // Forces the causal to be read in full. With the key in the fields, Dati_causale resets the
    // form, puts number and date back and then loads the contract.
    s.causale = 0;
    Dati_causale(true);
}

void TFM_GESCON::BTR_MEZZOClick()
{
    Stato &s = *m;
    Tabella &mz = s.contratto.Tabella_di(QStringLiteral("MEZZI"));
    const int r = Apri_lista_mezzi(mz, nullptr, ED_MEZZO->text(), 1, true, false);
    if (r > 0 && !mz.GetTrimString("CODICE").isEmpty()) {
        Carica_mezzo(uint32_t(r));
        return;
    }
    // The list has moved the table, so it goes back to the accepted vehicle. The text in the field
    // is not altered here.
    if (s.record_mezzo)
        mz.Go(s.record_mezzo);
    ED_MEZZO->setFocus();
}

// Replaces the vehicle together with what depends on it: frame, prices, discount, VAT codes and
// charge rows. Record 0 only empties the block. Otherwise the VAT code is settled first, because
// the prices are computed from it, then the fields are opened for the kind of sale, the default
// charges are filled in and the totals worked out.
void TFM_GESCON::Carica_mezzo(uint32_t record)
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    // The vehicle and price block starts again.
    for (const char *n :
         {"ED_MEZZO", "ED_TELAIO", "ED_MTARGA", "ED_MMOTORE", "AE_PREZZO", "AE_PREZZOLOR", "AE_PREZZOAPP", "AE_SCONTO",
          "AE_IMPSCO", "AE_IMPSCOLOR", "ED_ALQLIS", "ED_ALQSCO", "LB_D_DTELAIO"})
        Imposta_testo(QString::fromLatin1(n), QString());
    // The charges belong to the vehicle chosen before, so they are emptied as well; null names of
    // exempt rows are skipped.
    for (const Riga_voce &v : Voci)
        for (const char *n : {v.codice, v.lordo, v.netto, v.iva})
            if (n)
                Imposta_testo(QString::fromLatin1(n), QString());
    s.mezzo.clear();
    s.telaio.clear();
    s.record_mezzo = s.record_telaio = 0;
    s.tipo_immatricolazione.clear();
    s.mezzo_usato = false;
    s.prezzo = {};
    LMDGB_MEZZO->setTitle(QStringLiteral(" Mezzo "));
    // Emptying the vehicle ends here, with state and fields already blank.
    if (record == 0)
        return;
    Tabella &mz = c.Tabella_di(QStringLiteral("MEZZI"));
    mz.Go(record);
    s.mezzo = mz.GetTrimString("CODICE").toUpper();
    ED_MEZZO->setText(s.mezzo);
    s.record_mezzo = record;
    LMDGB_MEZZO->setTitle(QStringLiteral(" Mezzo : ") + mz.GetTrimString("DESC"));
    s.tipo_immatricolazione = mz.GetTrimString("IMMLIB").toUpper();
    s.mezzo_usato = mz.GetInteger("USATO") == 1;
    const QString iva_mezzo = mz.GetTrimString("ALIQUOTA").toUpper();
    double netto = 0, lordo = 0;
    // For a used-vehicle sale the price of the model is not used. Netto and lordo stay zero and
    // the price comes with the frame in Prendi_telaio.
    if (!s.vendita_usato) {
        netto = mz.GetDouble("PREZZO");
        lordo = mz.GetDouble("PREZZOLOR");
        s.prezzo.sconto_massimo = mz.GetDouble("MAXSCONTO");
    }
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const QString agevolata = Testo(QStringLiteral("ED_IVA_AGE")).trimmed().toUpper();
    QString codice;
    if (s.vendita_usato) {
        // A used-vehicle sale takes the margin scheme code from TAB_MAG whatever code the model
        // carries.
        codice = mag.Eof() ? QString() : mag.GetTrimString("ESESCAUSA").toUpper();
        if (Aliquota_iva(iva, codice) < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Iva specificato in Tabella Magazzino per gli "
                                            "Usati è errato, inesistente o non specificato."));
            codice.clear();
        }
    } else {
        const double aliquota = Aliquota_iva(iva, iva_mezzo);
        // The customer's concessional code replaces the model's only when the model is taxed. A
        // model with a rate of 0 keeps its own code, even if the customer has a concession.
        codice = !agevolata.isEmpty() && aliquota > 0 ? agevolata : iva_mezzo;
        // It is the model's own code that is checked here. If it is not found, the concessional
        // one is not used either, and the list price remains without a code.
        if (aliquota < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Iva specificato nel Mezzo è errato, "
                                            "inesistente o non specificato."));
            codice.clear();
        }
    }
    // A used-vehicle sale has no vehicle discount: its code stays empty.
    s.prezzo.iva_listino = codice;
    s.prezzo.iva_sconto = s.vendita_usato ? QString() : codice;
    Imposta_testo(QStringLiteral("ED_ALQLIS"), codice);
    Imposta_testo(QStringLiteral("ED_ALQSCO"), s.prezzo.iva_sconto);
    // A stored gross price takes precedence. Mode 1 starts from the gross price; with a
    // concessional code mode 2 starts from the net one, because the stored gross price contains
    // VAT at the full rate.
    if (lordo > 0) {
        Prezzo_listino_contratto p{.netto = netto, .lordo = lordo};
        if (!Calcola_prezzo_listino(iva, agevolata.isEmpty() ? 1 : 2, codice, p))
            Mostra_messaggio(p.messaggio);
        s.prezzo.netto = p.netto;
        s.prezzo.lordo = p.lordo;
    } else if (netto > 0) {
        // With a net price alone, the figure first passes through Prezzo_scorporato with the
        // model's code and is rounded to cents before the gross price is worked out.
        Prezzo_listino_contratto p{.netto = Arrotonda(2, Prezzo_scorporato(iva, mag, iva_mezzo, netto, false))};
        if (!Calcola_prezzo_listino(iva, 1, codice, p))
            Mostra_messaggio(p.messaggio);
        s.prezzo.netto = p.netto;
        s.prezzo.lordo = p.lordo;
    }
    Mostra_prezzo();
    if (s.vendita_usato) {
        s.tipo_immatricolazione.clear();
    } else if (s.tipo_immatricolazione != u"I" && s.tipo_immatricolazione != u"L") {
        // The model does not say whether registration or booklet applies, so the user decides. The
        // second button gives "I", the third "L", and any other answer leaves the charge off.
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE ! \n\nIl Mezzo selezionato è senza Attivazione Immatricolazione/Passaggio o "
                           "Libretto."),
            QStringLiteral("Selezione Immatricolazione o Libretto"),
            {QStringLiteral("Senza attivazione"), QStringLiteral("Attiva Immatricolazione/Passaggio"),
             QStringLiteral("Attiva Libretto")});
        s.tipo_immatricolazione = scelta == 2 ? QStringLiteral("I") : scelta == 3 ? QStringLiteral("L") : QString();
    }
    Attiva_campi();
    if (!s.vendita_usato) {
        if (const auto [sconto, trovato] = scontoMezzoContratto(c); !sconto.isEmpty() && !trovato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice \"") + sconto +
                             QStringLiteral("\" per Sconto Mezzo, inesistente"));
    }
    // The default rows are filled only once it is known whether registration or booklet applies.
    // The totals come after them so that the new charges are counted.
    if (!s.vendita_usato && (s.tipo_immatricolazione == u"I" || s.tipo_immatricolazione == u"L"))
        Voci_predefinite(s.tipo_immatricolazione == u"I" ? "IMM" : "LIB");
    Totali_contratto();
    ED_MEZZO->setFocus();
}

// The way from the price state to the screen. Methods change s.prezzo and then call this, so the
// fields do not keep a figure that was refused or recomputed.
void TFM_GESCON::Mostra_prezzo()
{
    const Prezzo_contratto &p = m->prezzo;
    Imposta_testo(QStringLiteral("AE_PREZZO"), numeroCampo(p.netto));
    Imposta_testo(QStringLiteral("AE_PREZZOLOR"), numeroCampo(p.lordo));
    Imposta_testo(QStringLiteral("AE_PREZZOAPP"), numeroCampo(p.applicato));
    Imposta_testo(QStringLiteral("AE_IMPSCOLOR"), numeroCampo(p.sconto_lordo));
    Imposta_testo(QStringLiteral("AE_IMPSCO"), numeroCampo(p.sconto_netto));
    Imposta_testo(QStringLiteral("AE_SCONTO"), numeroCampo(p.percentuale));
    Imposta_testo(QStringLiteral("ED_ALQLIS"), p.iva_listino);
    Imposta_testo(QStringLiteral("ED_ALQSCO"), p.iva_sconto);
}

// Looks for the typed frame and, unless it can be taken at once, shows the free frames of the
// model. Leaving the list without a choice keeps the accepted frame only if the typed one was
// recognised.
void TFM_GESCON::BTR_TELAIOClick()
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    const QString modello = ED_MEZZO->text().trimmed().toUpper();
    // Frames are sought within a model, so without one there is nothing to list.
    if (modello.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Mezzo"));
        for (const char *n : {"ED_TELAIO", "ED_MTARGA", "ED_MMOTORE"})
            Imposta_testo(QString::fromLatin1(n), QString());
        ED_MEZZO->setFocus();
        return;
    }
    // On a loaded contract its own frame is passed along: it is already committed to this very
    // contract and would otherwise not count as free.
    Regole_telaio_contratto regole{.vendita_usato = s.vendita_usato,
                                   .mezzo_usato = s.mezzo_usato,
                                   .iva_listino = Testo(QStringLiteral("ED_ALQLIS")),
                                   .telaio_proprio = s.caricato ? c.Testo(QStringLiteral("TELAIO")) : QString()};
    Tabella &mt = c.Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    const Telaio_digitato t =
        Cerca_telaio_contratto(mt, c.Tabella_di(QStringLiteral("MEZZI")), iva, modello, ED_TELAIO->text(), regole);
    if (t.esito == Telaio_digitato::Da_prendere) {
        Prendi_telaio(t.record);
        return;
    }
    for (const QString &testo : {t.avviso, t.messaggio})
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
    if (t.esito == Telaio_digitato::Altro_mezzo || t.esito == Telaio_digitato::Non_ammesso)
        for (const char *n : {"ED_TELAIO", "ED_MTARGA", "ED_MMOTORE"})
            Imposta_testo(QString::fromLatin1(n), QString());
    // The free frames of the model, the contract's own among them.
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Telai disponibili in corso ..."));
    Tabella &l = s.telselc;
    l.Zap();
    std::vector<Riga_telaio_libero> liberi;
    {
        // The inner block limits the busy cursor to the search, so it is gone before the list
        // opens for the user.
        ui::BusyCursor attesa;
        liberi = Telai_liberi_contratto(mt, c.Tabella_di(QStringLiteral("TAB_DEP")), iva, modello, regole);
    }
    for (const Riga_telaio_libero &r : liberi) {
        l.AppendBlank();
        l.ReplaceString("TELAIO", r.telaio);
        l.ReplaceString("DESC", r.desc);
        l.ReplaceString("TARGA", r.targa);
        l.ReplaceString("DDEP", r.deposito);
        // The record number is stored with the row because the list shows the work table and the
        // frame has to be found again in MEZZITEL.
        l.ReplaceDouble("PUNTA", r.record);
        l.ReplaceDouble("GIACENZA", r.giacenza);
        l.ReplaceDouble("IMPEGNATO", r.impegnato);
        l.ReplaceDouble("IMPECONTR", r.impecontr);
        l.Commit();
    }
    SB_INFO->setPanelText(0, stato);
    l.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Telai");
    p.colonne = {{.campo = QStringLiteral("TELAIO"),
                  .didascalia = QStringLiteral("Telaio"),
                  .larghezza = 220,
                  .ordine = 1,
                  .chiave = QStringLiteral("UPPER(\"°\")")},
                 {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 250},
                 {.campo = QStringLiteral("TARGA"), .didascalia = QStringLiteral("Targa"), .larghezza = 80},
                 {.campo = QStringLiteral("DDEP"), .didascalia = QStringLiteral("Deposito"), .larghezza = 100}};
    // Besides the choice itself, the row must hold a frame and a record number; an empty list
    // would otherwise lead to record 0.
    if (Apri_lista(l, p) && !l.GetTrimString("TELAIO").isEmpty() && l.GetLong("PUNTA") > 0) {
        Prendi_telaio(uint32_t(l.GetLong("PUNTA")));
        return;
    }
    // Not recognised: blank, unknown, another model's, or on a loaded
    // contract a frame of the model that is neither its own nor free.
    bool riconosciuto = t.esito != Telaio_digitato::Nessuno && t.esito != Telaio_digitato::Altro_mezzo;
    // On a loaded contract a refused frame gets a second look: if it still counts as free or as
    // the contract's own, the accepted frame is kept. The record is positioned first because the
    // test reads the table where it stands.
    if (t.esito == Telaio_digitato::Non_ammesso && s.caricato) {
        mt.Go(t.record);
        riconosciuto = Telaio_libero_contratto(mt, regole);
    }
    if (!riconosciuto) {
        for (const char *n : {"ED_TELAIO", "LB_D_DTELAIO", "ED_MTARGA", "ED_MMOTORE"})
            Imposta_testo(QString::fromLatin1(n), QString());
        s.telaio.clear();
        s.record_telaio = 0;
    }
    ED_TELAIO->setFocus();
}

// The frame's VAT code is wrong or missing: the list price takes none.
void TFM_GESCON::Iva_telaio_errata()
{
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Iva specificato nel Telaio è errato, "
                                    "inesistente o non specificato."));
    m->prezzo.iva_listino.clear();
    m->prezzo.iva_sconto.clear();
}

// Takes a frame into the contract in three steps: its identifying data, then its VAT code, then
// its prices. On a new contract code and prices are taken over silently. On a loaded one the user
// is asked, because both can change an amount already agreed.
void TFM_GESCON::Prendi_telaio(uint32_t record)
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    Tabella &mt = c.Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    mt.Go(record);
    s.telaio = mt.GetTrimString("TELAIO").toUpper();
    s.record_telaio = record;
    ED_TELAIO->setText(s.telaio);
    ED_MTARGA->setText(mt.GetTrimString("TARGA"));
    ED_MMOTORE->setText(mt.GetTrimString("MOTORE"));
    // A frame without a description of its own leaves the label as it is instead of emptying it.
    if (!mt.GetTrimString("DESC").isEmpty())
        LB_D_DTELAIO->setText(mt.GetTrimString("DESC"));
    const double netto = mt.GetDouble("PREZZO"), lordo = mt.GetDouble("PREZZOLOR");
    const QString proprio = mt.GetTrimString("ALIQUOTA").toUpper();
    const QString agevolata = Testo(QStringLiteral("ED_IVA_AGE")).trimmed().toUpper();
    // The same rule as for the model: the customer's concession replaces the code only where the
    // frame's own code has a rate above 0.
    const QString in_uso = !agevolata.isEmpty() && Aliquota_iva(iva, proprio) > 0 ? agevolata : proprio;
    if (!in_uso.isEmpty() && in_uso != s.prezzo.iva_listino.trimmed().toUpper()) {
        // Without a loaded contract there is nothing to protect and the code is assigned.
        // Otherwise the second button is the only answer that assigns it.
        bool assegna = !s.caricato;
        if (s.caricato)
            assegna = Messaggio_pulsanti(
                          QStringLiteral("ATTENZIONE !\n\nRispetto ai dati già riportati nel contratto, selezionando "
                                         "il Telaio\nil Codice Iva risulta diverso.\n\nCodice IVA del Contratto : ") +
                              s.prezzo.iva_listino + QStringLiteral("\nCodice IVA del Telaio : ") + in_uso +
                              QStringLiteral("\n\nSe si decide di assegnare il Codice IVA del Telaio gli importi "
                                             "relativi\nal Prezzo Iva inclusa ed esclusa potrebbero variare.\n\nCosa "
                                             "si desidera fare ?"),
                          QStringLiteral(" Selezione Telaio "),
                          {QStringLiteral("Lascia il Codice Iva del Contratto"),
                           QStringLiteral("Assegna il Codice IVA del Telaio")}) == 2;
        if (assegna) {
            if (Aliquota_iva(iva, in_uso) < 0) {
                Iva_telaio_errata();
            } else {
                // The list price and the discount share the code. The discount is cleared because
                // it was worked out on the old price, and mode 2 keeps the net price: 10,000.00
                // net becomes 11,000.00 gross under a 10% code.
                s.prezzo.iva_listino = s.prezzo.iva_sconto = in_uso;
                Azzera_sconto(s.prezzo);
                Prezzo_listino_contratto p{.netto = s.prezzo.netto, .lordo = s.prezzo.lordo};
                Calcola_prezzo_listino(iva, 2, in_uso, p);
                s.prezzo.netto = p.netto;
                s.prezzo.lordo = p.lordo;
            }
        }
    } else if (!s.caricato && Aliquota_iva(iva, s.prezzo.iva_listino) < 0) {
        // A new contract left without a valid list price code.
        Iva_telaio_errata();
    }
    // A new contract takes the frame's prices; a loaded one only a used
    // frame's, when asked.
    bool prezzi = !s.caricato;
    // Prices are compared in cents, so a difference beyond the second decimal raises no question.
    // If both match, nothing is asked and the contract's prices stay.
    if (s.caricato && mt.GetInteger("USATO") == 1 &&
        (Arrotonda(2, s.prezzo.netto) != Arrotonda(2, netto) || Arrotonda(2, s.prezzo.lordo) != Arrotonda(2, lordo)))
        prezzi =
            Messaggio_pulsanti(
                QStringLiteral("ATTENZIONE !\n\nRispetto ai dati già riportati nel contratto, selezionando il "
                               "Telaio\ni Prezzi di Vendita risultano diversi.\n\nPrezzo Lordo del Contratto : ") +
                    Arrotonda_testo(2, s.prezzo.lordo) + QStringLiteral("\nPrezzo Netto del Contratto : ") +
                    Arrotonda_testo(2, s.prezzo.netto) + QStringLiteral("\nPrezzo Lordo del Telaio : ") +
                    Arrotonda_testo(2, lordo) + QStringLiteral("\nPrezzo Netto del Telaio : ") +
                    Arrotonda_testo(2, netto) +
                    QStringLiteral("\n\nSe si decide di assegnare i Prezzi del Telaio il Totale del\nContratto "
                                   "potrebbe variare.\n\nCosa si desidera fare ?"),
                QStringLiteral(" Selezione Telaio "),
                {QStringLiteral("Lascia i Prezzi del Contratto"), QStringLiteral("Assegna i Prezzi del Telaio")}) == 2;
    // A frame without prices of its own leaves those of the model in place.
    if (prezzi && (lordo > 0 || netto > 0)) {
        Azzera_sconto(s.prezzo);
        // The net price leads whenever the code in use is not the frame's
        // own (its code, else the model's: a frame without a code of its own
        // is priced at its model's, else a concessional list code would
        // recompute the net price from a gross one with full VAT).
        QString effettivo = proprio;
        if (effettivo.isEmpty() && s.record_mezzo) {
            Tabella &mz = c.Tabella_di(QStringLiteral("MEZZI"));
            mz.Go(s.record_mezzo);
            effettivo = mz.GetTrimString("ALIQUOTA").toUpper();
        }
        Prezzo_listino_contratto p;
        int modo = 1;
        if (lordo > 0) {
            p = {.netto = netto, .lordo = lordo};
            // Suppose the frame's code is taxed in full and the list uses a concessional one: the
            // codes differ, mode 2 applies and the gross price is worked out from the net. With
            // equal codes mode 1 keeps the stored gross price.
            modo = s.prezzo.iva_listino.trimmed().toUpper() != effettivo ? 2 : 1;
        } else {
            p = {.netto = Arrotonda(2, Prezzo_scorporato(iva, c.Tabella_di(QStringLiteral("TAB_MAG")),
                                                         s.prezzo.iva_listino, netto, false))};
        }
        if (!Calcola_prezzo_listino(iva, modo, s.prezzo.iva_listino, p))
            Mostra_messaggio(p.messaggio);
        s.prezzo.netto = p.netto;
        s.prezzo.lordo = p.lordo;
    }
    Mostra_prezzo();
    Totali_contratto();
    ED_TELAIO->setFocus();
}

// Entry point for a control that loses the focus. It decides whether the field's rule has to run,
// then passes it on: the causal and the contract key are handled here, header and customer fields
// in Uscita_testata, amounts in Uscita_importi. Each rule may open a list or move the focus, so a
// branch that has acted returns at once.
void TFM_GESCON::Uscita_campo(QWidget *w)
{
    Stato &s = *m;
    calcolivari();
    const QString nome = w->objectName();
    const QString testo = qobject_cast<QLineEdit *>(w) ? static_cast<QLineEdit *>(w)->text() : QString();
    // The controls whose rules run at every exit; any other only when its
    // text changed since its last check.
    static const QSet<QString> sempre = [] {
        // Built once and shared by the later calls. The fields with a number in their name, such
        // as the six down payments, are added by the loops.
        QSet<QString> x{"AE_CODCAUSA",   "AE_SCONTO",  "AE_IMPSCOLOR",     "AE_PREZZOLOR",     "AE_PREZZOAPP",
                        "AE_IMPIMMLIBL", "AE_IMPTARL", "AE_IMPPASL",       "AE_IMPARR",        "ED_COD_PARTIV",
                        "ED_COD_FISCAL", "ED_NOME",    "ED_COGNOME",       "ED_LOCANA",        "ME_DATANA",
                        "ED_ESE_IVA",    "ED_IVA_AGE", "ED_COD_PARTIVINC", "ED_COD_FISCALINC", "CB_SESSO",
                        "ED_CLIENTE",    "AE_SSSS",    "AE_SSSSINC"};
        for (int n = 1; n <= 6; ++n)
            x << QStringLiteral("AE_IMPO_D%1").arg(n);
        for (int n = 1; n <= 4; ++n)
            x << QStringLiteral("AE_IMPPRO%1L").arg(n);
        for (int n = 1; n <= 3; ++n)
            x << QStringLiteral("AE_IMPROT%1L").arg(n);
        return x;
    }();
    const QString ora = Testo(nome);
    // Leaving the payment field empty also runs its rule, which then opens the list. Causals of
    // type N, Z or NZ are spared that and can go without payment terms.
    const bool pagamento =
        nome == u"AE_PAGAMENTO" &&
        (Stringa_in_intero(ora) != s.pagamento ||
         (s.pagamento == 0 && s.tipo_causale != u"N" && s.tipo_causale != u"Z" && s.tipo_causale != u"NZ"));
    const bool cambiato = s.ultimi.value(nome) != ora;
    // The new text is noted before the rule runs. If the rule writes something else into the
    // field, Imposta_testo replaces this entry with the final text.
    s.ultimi.insert(nome, ora);
    if (!sempre.contains(nome) && !pagamento && !cambiato) {
        // Even without a rule to run, the field just left may have been the last one the fiscal
        // code was waiting for.
        Proponi_codice_fiscale();
        return;
    }
    if (nome == u"AE_CODCAUSA") {
        // A causal that is none, unknown, deleted or not a contract's own
        // opens the causals' list.
        const int codice = Stringa_in_intero(AE_CODCAUSA->text());
        // The test is repeated only for a number other than the accepted one. An invalid number
        // goes to the list before Dati_causale could reset the form.
        if (codice == 0 || codice != s.causale) {
            Tabella &c = s.contratto.Tabella_di(QStringLiteral("CAUSAMAG"));
            c.Refresh();
            if (codice <= 0 || uint32_t(codice) > c.RecCount() || (c.Go(uint32_t(codice)), c.IsDeleted()) ||
                !c.GetTrimString("TIPO").toUpper().contains(u'Q')) {
                if (auto *b = qobject_cast<QAbstractButton *>(BTR_CAUSALE))
                    b->click();
                return;
            }
        }
        Dati_causale(true);
        return;
    }
    // With the causal accepted and nothing loaded, number and date may now complete the key of a
    // stored contract. If there is none, the form stays as it is.
    if ((nome == u"AE_NUMERO" || nome == u"ME_DATA") && s.causale > 0 && !s.caricato) {
        Carica_dati();
        return;
    }
    if (Uscita_testata(w)) {
        Proponi_codice_fiscale();
        return;
    }
    Proponi_codice_fiscale();
    // Rounding and down payments change no price, only the totals, so there is nothing further to
    // check.
    if (nome == u"AE_IMPARR" || nome.startsWith(u"AE_IMPO_D")) {
        Totali_contratto();
        return;
    }
    Uscita_importi(w);
}

// Applies the rules of the price and charge fields. The new figures are computed in the price
// state or in a Voce_contratto and shown from there, so the field ends up with the accepted value
// and not with the raw text. The totals of the main page are refreshed when that page is opened.
void TFM_GESCON::Uscita_importi(QWidget *w)
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    const QString nome = w->objectName();
    const QString testo = qobject_cast<QLineEdit *>(w) ? static_cast<QLineEdit *>(w)->text() : QString();
    const double valore = Stringa_in_numero(testo);
    // Common ending of the price rules: message, prices on screen, and the focus on the field the
    // result names, if it names one.
    const auto esito = [this](const Esito_campo_contratto &e, bool listino_calcolato = false) {
        if (!e.messaggio.isEmpty())
            Mostra_messaggio(e.messaggio);
        Mostra_prezzo();
        // A list price computed shows both prices with their decimals, 0 too.
        if (listino_calcolato && e.ok) {
            Imposta_testo(QStringLiteral("AE_PREZZO"), Arrotonda_testo(2, m->prezzo.netto));
            Imposta_testo(QStringLiteral("AE_PREZZOLOR"), Arrotonda_testo(2, m->prezzo.lordo));
        }
        if (!e.campo.isEmpty())
            if (QWidget *f = Controllo(e.campo))
                f->setFocus();
    };
    Prezzo_contratto &p = s.prezzo;
    if (nome == u"AE_PREZZOLOR") {
        // Compared in cents with the accepted price. This field is checked at each exit, and
        // without the comparison merely passing through it would clear the discount.
        if (Arrotonda(2, valore) != Arrotonda(2, p.lordo)) {
            Prezzo_listino_contratto x{.netto = p.netto, .lordo = valore};
            const bool ok = Calcola_prezzo_listino(iva, 1, p.iva_listino, x);
            // The discount was agreed on the previous list price, so a new price starts without
            // one.
            Azzera_sconto(p);
            p.netto = x.netto;
            p.lordo = x.lordo;
            esito({ok, x.messaggio, QString(), false}, true);
        }
        return;
    }
    if (nome == u"ED_ALQLIS") {
        const QString codice = testo.trimmed().toUpper();
        // An empty code is accepted and empties the discount's code with it, since the two go
        // together.
        if (codice.isEmpty()) {
            p.iva_listino.clear();
            p.iva_sconto.clear();
        } else {
            Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
            mag.GoTop();
            // A code not found or unfit for the kind of sale: its lookup.
            if (!Iva_listino_ammessa(iva, codice, s.vendita_usato,
                                     mag.Eof() ? QString() : mag.GetTrimString("ESESCAUSA"))) {
                // The lookup asks its own questions, stores the code and computes the prices, so
                // nothing is left to do here.
                BTR_ALQClick(static_cast<QLineEdit *>(w));
                return;
            }
            p.iva_listino = p.iva_sconto = codice;
        }
        // Mode 2 starts from the net price: with another rate the net amount stays and the gross
        // one follows.
        Prezzo_listino_contratto x{.netto = p.netto, .lordo = p.lordo};
        const bool ok = Calcola_prezzo_listino(iva, 2, p.iva_listino, x);
        Azzera_sconto(p);
        p.netto = x.netto;
        p.lordo = x.lordo;
        esito({ok, x.messaggio, QString(), false}, true);
        return;
    }
    if (nome == u"AE_PREZZOAPP") {
        if (Arrotonda(2, valore) != Arrotonda(2, p.applicato))
            esito(Prezzo_applicato_digitato(iva, p, valore));
        return;
    }
    if (nome == u"AE_SCONTO") {
        // The percentage is compared as it is, without the rounding to cents used for the amounts
        // beside it.
        if (valore != p.percentuale)
            esito(Percentuale_sconto_digitata(iva, p, valore));
        return;
    }
    if (nome == u"AE_IMPSCOLOR") {
        if (Arrotonda(2, valore) != Arrotonda(2, p.sconto_lordo))
            esito(Sconto_ivato_digitato(iva, p, valore));
        return;
    }
    // Finds the charge row the control belongs to. A control that is no part of a row runs through
    // without effect.
    for (const Riga_voce &v : Voci) {
        // A control plays one of four parts in its row. The net field counts as typed only where
        // the row has no gross one.
        const bool codice = nome == QLatin1String(v.codice), lordo = v.lordo && nome == QLatin1String(v.lordo),
                   esente = !v.lordo && nome == QLatin1String(v.netto), aliquota = nome == QLatin1String(v.iva);
        if (!codice && !lordo && !esente && !aliquota)
            continue;
        Voce_contratto x;
        // The distance from the start of the array is the row's index: for the entry with
        // ED_CODTARE it is 3.
        Leggi_voce(int(&v - Voci), x);
        Esito_campo_contratto e;
        // A code or VAT code not found opens its lookup, which goes on.
        if (codice) {
            e = Codice_voce_digitato(c.Tabella_di(QStringLiteral("ARTVAR")), iva,
                                     c.Tabella_di(QStringLiteral("TAB_MAG")), x, Testo(QStringLiteral("ED_IVA_AGE")));
            if (e.apri_ricerca) {
                BTR_IMPORTIClick(int(&v - Voci));
                return;
            }
        } else if (lordo || esente) {
            e = Importo_voce_digitato(iva, x, lordo ? x.lordo : x.netto);
        } else if (x.iva.isEmpty()) {
            // An emptied VAT code empties the whole row; only the mark that it is an exempt row is
            // carried over.
            x = {.esente = x.esente};
        } else if (Cerca_codice_iva(x.iva, &iva) == 0 || !Codice_iva_vendita(iva, x.esente)) {
            BTR_ALQClick(static_cast<QLineEdit *>(w));
            return;
        } else if (!x.esente) {
            // The net amount is kept and the gross one follows the new rate: 100.00 net at 22%
            // gives 22.00 of VAT and 122.00 gross.
            x.lordo = Arrotonda(2, x.netto + Calcola_percentuale(2, x.netto, iva.GetDouble("ALIQUOTA")));
        }
        Mostra_voce(int(&v - Voci), x, codice &&e.ok, true);
        calcolivari();
        if (!e.messaggio.isEmpty())
            Mostra_messaggio(e.messaggio);
        if (!e.campo.isEmpty())
            if (QWidget *f = Controllo(e.campo))
                f->setFocus();
        return;
    }
}

// Reads a charge row from the screen. An exempt row gets a gross amount of 0. The names of the
// code and VAT controls travel with the data, so the rules can name the field that should get the
// focus.
void TFM_GESCON::Leggi_voce(int riga, Voce_contratto &x) const
{
    const Riga_voce &v = Voci[riga];
    x = {.codice = Testo(QString::fromLatin1(v.codice)).trimmed().toUpper(),
         .iva = Testo(QString::fromLatin1(v.iva)).trimmed().toUpper(),
         .lordo = v.lordo ? Stringa_in_numero(Testo(QString::fromLatin1(v.lordo))) : 0,
         .netto = Stringa_in_numero(Testo(QString::fromLatin1(v.netto))),
         .esente = v.lordo == nullptr,
         .campo_codice = QString::fromLatin1(v.codice),
         .campo_iva = QString::fromLatin1(v.iva)};
}

// Writes a row back to the screen. The two flags only affect how the amounts are formatted.
void TFM_GESCON::Mostra_voce(int riga, const Voce_contratto &x, bool da_codice, bool esente_due)
{
    const Riga_voce &v = Voci[riga];
    const auto importo = [&](double d) {
        // After a code has been accepted the amounts go through Decimale_o_vuoto. An exempt row
        // with esente_due set is the exception and uses numeroCampo, as rows do when the amount or
        // the VAT code was typed.
        return da_codice && !(v.lordo == nullptr && esente_due) ? Decimale_o_vuoto(d) : numeroCampo(d);
    };
    Imposta_testo(QString::fromLatin1(v.codice), x.codice);
    Imposta_testo(QString::fromLatin1(v.iva), x.iva);
    Imposta_testo(QString::fromLatin1(v.netto), importo(x.netto));
    if (v.lordo)
        Imposta_testo(QString::fromLatin1(v.lordo), importo(x.lordo));
}

// Empties rows by showing a blank Voce_contratto. The exempt mark is set to match the row. The
// group totals are not touched; that is the task of calcolivari.
void TFM_GESCON::Svuota_voci(std::initializer_list<int> righe)
{
    for (int i : righe) {
        Voce_contratto x;
        x.esente = Voci[i].lordo == nullptr;
        Mostra_voce(i, x);
    }
}

// Fills the rows of a group with the codes configured in TAB_CON. The group is "IMM", "LIB", "TAR"
// or "PAS"; another name matches no entry and fills nothing.
void TFM_GESCON::Voci_predefinite(const char *gruppo)
{
    struct Predefinita
    {
        // riga is an index into Voci, campo the TAB_CON field with the default code. The remaining
        // texts are fragments of the messages, mancante for a code not found, parte and voce for a
        // wrong VAT code.
        const char *gruppo;
        int riga;
        const char *campo, *mancante, *parte, *voce;
    };
    // Registration and booklet fill the same two rows, exempt part first;
    // plate and transfer the VAT part first.
    static constexpr Predefinita Tabella_voci[] = {
        {"IMM", 1, "CODICEIMM1", "\" per Immatricolazione Parte Esente, inesistente", "Esente", "l'Immatricolazione"},
        {"IMM", 0, "CODICEIMM2", "\" per Immatricolazione Parte Ivata, inesistente", "Iva", "l'Immatricolazione"},
        {"LIB", 1, "CODICELIB2", "\" per Libretto Parte Esente, inesistente", "Esente", "il Libretto"},
        {"LIB", 0, "CODICELIB1", "\" per Libretto Parte Ivata, inesistente", "Iva", "il Libretto"},
        {"TAR", 2, "CODICETC1", "\" per Targhetta Parte Iva, inesistente", "Iva", "la Targhetta"},
        {"TAR", 3, "CODICETC2", "\" per Targhetta Parte Esente, inesistente", "Esente", "la Targhetta"},
        {"PAS", 4, "CODICEPP", "\" per Passaggio Proprietà Parte Iva, inesistente", "Iva", "il Passaggio di Proprietà"},
        {"PAS", 5, "CODICEPPE", "\" per Passaggio Proprietà Parte Esente, inesistente", "Esente",
         "il Passaggio di Proprietà"},
    };
    Contratto_vendita &c = m->contratto;
    Tabella &con = c.Tabella_di(QStringLiteral("TAB_CON"));
    con.Refresh();
    con.GoTop();
    // Without a settings record there are no default codes and the rows stay as they are.
    if (con.Eof())
        return;
    for (const Predefinita &p : Tabella_voci) {
        if (qstrcmp(p.gruppo, gruppo) != 0)
            continue;
        const QString voce = QString::fromUtf8(p.voce);
        // Takes the article off the name for the second half of the message: "il Libretto" gives
        // "Libretto" from the first blank on. "l'Immatricolazione" has no blank and comes out
        // whole, so it is cut after the apostrophe below and gives "Immatricolazione".
        QString nome = voce.mid(voce.indexOf(u' ') + 1);
        if (nome.startsWith(u'\''))
            nome = nome.mid(1);
        nome = voce.startsWith(u'l') && voce.at(1) == u'\'' ? voce.mid(2) : nome;
        const QString iva_errata = QStringLiteral("ATTENZIONE !\n\nIl Codice Iva per la Parte ") +
                                   QString::fromLatin1(p.parte) + QStringLiteral(" specificato per ") + voce +
                                   QStringLiteral("\nè errato, inesistente o non specificato.\n\nIl Codice ") + nome +
                                   QStringLiteral(" per la Parte ") + QString::fromLatin1(p.parte) +
                                   QStringLiteral(" non verrà considerato.");
        Voce_contratto x;
        // The row is read first so that the rule receives what is already on screen along with the
        // names of its controls.
        Leggi_voce(p.riga, x);
        const Esito_campo_contratto e =
            Voce_predefinita(c.Tabella_di(QStringLiteral("ARTVAR")), c.Tabella_di(QStringLiteral("TAB_IVA")),
                             c.Tabella_di(QStringLiteral("TAB_MAG")), x, con.GetTrimString(p.campo),
                             Testo(QStringLiteral("ED_IVA_AGE")), QString::fromUtf8(p.mancante), iva_errata);
        if (!e.messaggio.isEmpty())
            Mostra_messaggio(e.messaggio);
        // A message can come with an accepted row. The row is written only on success, so a code
        // that fails leaves the previous contents.
        if (e.ok)
            Mostra_voce(p.riga, x, true);
    }
    calcolivari();
}

// Clears the remains of a trade-in that is not there. It counts as present as soon as it has a
// code, a frame, a description or an amount above zero; make, colour, plate or kilometres alone
// are not enough and are wiped.
void TFM_GESCON::Togli_permuta_assente()
{
    const auto vuoto = [this](const char *n) { return Testo(QString::fromLatin1(n)).trimmed().isEmpty(); };
    if (!vuoto("ED_CODICE_P") || !vuoto("ED_TELAIO_P") || !vuoto("ED_DESC_P") ||
        Stringa_in_numero(Testo(QStringLiteral("AE_IMPORTO_P"))) > 0)
        return;
    for (const char *n :
         {"ED_MARCA_P", "ED_MODELLO_P", "AE_CILIN_P", "ED_COLORE_P", "AE_ANNO_P", "ED_TARGA_P", "AE_KM_P"})
        Imposta_testo(QString::fromLatin1(n), QString());
    // Without a trade-in there is no consignment either, so the mandate is closed and its owner,
    // dates and price are emptied.
    CB_CVEND->setCurrentIndex(0);
    if (QWidget *g = findChild<QWidget *>(QStringLiteral("LMDGB_INCARICO")))
        g->setEnabled(false);
    for (const char *n : Campi_proprietario)
        Imposta_testo(QString::fromLatin1(n), QString());
    for (const char *n : {"ME_DATAINCINI", "ME_DATAINCFIN", "AE_PREZZOTRA"})
        Imposta_testo(QString::fromLatin1(n), QString());
}

// Ticking a box fills the group with its default charges, clearing it empties both rows of the
// group. For the plate these are rows 2 and 3, for the transfer rows 4 and 5.
void TFM_GESCON::BC_Click(QCheckBox *casella)
{
    const bool targa = casella == BC_TAR;
    if (!casella->isChecked())
        Svuota_voci(targa ? std::initializer_list<int>{2, 3} : std::initializer_list<int>{4, 5});
    else
        Voci_predefinite(targa ? "TAR" : "PAS");
    calcolivari();
}

// Opens the list of charge codes for a row and puts the choice through the same rule as a typed
// code. Leaving without a valid choice empties the row, it does not restore it.
void TFM_GESCON::BTR_IMPORTIClick(int riga)
{
    Contratto_vendita &c = m->contratto;
    Tabella &av = c.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    Voce_contratto x;
    Leggi_voce(riga, x);
    av.Refresh();
    av.SetOrder(1);
    // The soft seek places the list near a partly typed code. It is a setting of the shared table
    // and is switched off right after, since the exact searches elsewhere depend on it.
    av.SetSoftSeek(true);
    const bool trovato = av.Seek(x.codice);
    av.SetSoftSeek(false);
    // A code beyond the last one leaves the table at its end, where the list would have nothing to
    // show, so it starts at the top.
    if (!trovato && av.Eof())
        av.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Codici Vari");
    p.colonne = Colonne_codice_descrizione(QStringLiteral("CODICE"), 150, 400);
    bool scelto = Apri_lista(av, p);
    if (scelto) {
        if (av.GetTrimString("STATUS").toUpper() == u"BL") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Vari non selezionabile"));
            scelto = false;
        }
        // Going by the message, a value of 1 in ATTIVO stands for a code that is switched off.
        if (av.GetInteger("ATTIVO") == 1) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Vari disattivato"));
            scelto = false;
        }
    }
    if (!scelto) {
        Svuota_voci({riga});
        calcolivari();
        if (QWidget *w = Controllo(x.campo_codice))
            w->setFocus();
        return;
    }
    // A code whose VAT code does not exist would give no valid amounts, so it is refused and the
    // row emptied.
    if (Aliquota_iva(iva, av.GetTrimString("ALIQUOTA")) < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Iva impostato nel Codice selezionato\nè errato, "
                                        "inesistente o non specificato.\n\nImpossibile selezionare il codice."));
        Svuota_voci({riga});
        if (QWidget *w = Controllo(x.campo_codice))
            w->setFocus();
        return;
    }
    x.codice = av.GetTrimString("CODICE").toUpper();
    const Esito_campo_contratto e =
        Codice_voce_digitato(av, iva, c.Tabella_di(QStringLiteral("TAB_MAG")), x, Testo(QStringLiteral("ED_IVA_AGE")));
    if (!e.messaggio.isEmpty())
        Mostra_messaggio(e.messaggio);
    Mostra_voce(riga, x, e.ok, true);
    calcolivari();
    if (QWidget *w = Controllo(x.campo_codice))
        w->setFocus();
}

// Lookup for the VAT code of the list price or of a charge row. The list is filtered by the kind
// of row, the code of the list price is also tested against the kind of sale, and the amounts are
// then worked out again from the net price.
void TFM_GESCON::BTR_ALQClick(QLineEdit *campo)
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const QString margine = mag.Eof() ? QString() : mag.GetTrimString("ESESCAUSA").toUpper();
    // Stays at -1 for the list price, which has no row in Voci.
    int riga = -1;
    for (int i = 0; i < int(std::size(Voci)); ++i)
        if (campo->objectName() == QLatin1String(Voci[i].iva))
            riga = i;
    const bool esente = riga >= 0 && Voci[riga].lordo == nullptr;
    const bool listino = campo->objectName() == u"ED_ALQLIS";
    // The condition exists twice, in the syntax of the index engine and in SQL. Any change has to
    // be made in both, or the list differs with the kind of archive. The test $ "V " lets through
    // V and a blank, which the SQL text expresses as V or NULL.
    static const QString comune = QStringLiteral(
        "UPPER(ACC4)$ \"V \" .AND.UPPER(RIGA1)<>\"RIT.\" .AND.UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) .AND.");
    static const QString comune_sql = QStringLiteral(
        "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
        "NULL) AND ");
    Codice_cercato cercato{.codice = campo->text(),
                           .lista = true,
                           .tabella = &iva,
                           .filtro_xbase = comune +
                                           (esente ? QStringLiteral("(EMPTY(ALIQUOTA) .AND. !EMPTY(ESENZIONE))")
                                                   : QStringLiteral("(!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE))")) +
                                           QStringLiteral(" .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)"),
                           .filtro_sql =
                               comune_sql +
                               (esente ? QStringLiteral("((ALIQUOTA IS NULL) AND (ESENZIONE IS NOT NULL))")
                                       : QStringLiteral("((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL))")) +
                               QStringLiteral(" AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)"),
                           .titolo = QStringLiteral("Codice Iva"),
                           .colonne = &colonneIvaContratto()};
    QString codice;
    double aliquota = 0;
    if (Cerca_codice_iva(cercato) > 0 && !cercato.codice_trovato.trimmed().isEmpty()) {
        codice = cercato.codice_trovato.trimmed().toUpper();
        aliquota = Aliquota_iva(iva, codice);
    }
    if (!codice.isEmpty() && aliquota < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice IVA errato."));
    } else if (!codice.isEmpty() && listino) {
        const auto chiedi = [](const QString &testo) {
            return Chiedi_conferma(testo, QStringLiteral(" Codice IVA Mezzo "), 292) == Si;
        };
        // A used-vehicle sale accepts no taxed code. Another untaxed code than the margin one
        // needs a confirmation, and so does the margin code, or any untaxed one, on an ordinary
        // sale. A refusal empties the code.
        if (s.vendita_usato && aliquota > 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto ad "
                                            "aliquota nei Contratti di Mezzi Usati."));
            codice.clear();
        } else if (s.vendita_usato && codice != margine) {
            if (!chiedi(
                    QStringLiteral("ATTENZIONE !\n\nSi sta selezionando un Codice IVA non soggetto ad aliquota "
                                   "diverso da quello\n\nproposto relativo al Margine dei beni Usati. Si è sicuri ?")))
                codice.clear();
        } else if (!s.vendita_usato && codice == margine) {
            if (!chiedi(QStringLiteral("ATTENZIONE !\n\nSi sta selezionando un Codice IVA non soggetto ad aliquota e "
                                       "relativo al\nMargine dei beni Usati quando invece il Contratto prevede la "
                                       "vendita di un Mezzo nuovo\no usato soggetto ad aliquota. Si è sicuri ?")))
                codice.clear();
        } else if (!s.vendita_usato && aliquota == 0) {
            if (!chiedi(QStringLiteral("ATTENZIONE !\n\nSi sta selezionando un Codice IVA non soggetto ad aliquota."
                                       "\n\nSi è sicuri ?")))
                codice.clear();
        }
    }
    campo->setText(codice);
    if (listino) {
        Prezzo_contratto &p = s.prezzo;
        // A refused or cancelled choice leaves the price state alone, and Mostra_prezzo then
        // writes the accepted code back over the field just emptied.
        if (!codice.isEmpty()) {
            p.iva_listino = p.iva_sconto = codice;
            Prezzo_listino_contratto x{.netto = p.netto, .lordo = p.lordo};
            const bool ok = Calcola_prezzo_listino(iva, 2, codice, x);
            Azzera_sconto(p);
            p.netto = x.netto;
            p.lordo = x.lordo;
            if (!ok)
                Mostra_messaggio(x.messaggio);
        }
        Mostra_prezzo();
    } else if (riga >= 0) {
        Voce_contratto x;
        Leggi_voce(riga, x);
        // On a charge row it is different: no code means an empty row.
        if (codice.isEmpty()) {
            x = {.esente = x.esente};
        } else if (!x.esente) {
            // The net amount leads and the VAT is added to it: 50.00 at 22% gives 61.00. The lower
            // bound keeps the negative answer for a missing code out of the calculation.
            x.lordo = Arrotonda(2, x.netto + Calcola_percentuale(2, x.netto, std::max(0.0, aliquota)));
        }
        Mostra_voce(riga, x);
    }
    campo->setFocus();
}

// Holds the rules of the header, customer, vehicle, trade-in, financing and down-payment fields.
// True means that the field was dealt with here, whatever the outcome; false sends the caller on
// to the amounts. With forza_lista set, the branches behind a lookup button skip their shortcuts
// and open the list.
bool TFM_GESCON::Uscita_testata(QWidget *w)
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    const QString nome = w->objectName();
    auto *e = qobject_cast<QLineEdit *>(w);
    const QString testo = e ? e->text().trimmed() : QString();
    Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    if (nome == u"AE_SSSS") {
        if (s.caricato)
            return true;
        const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
        // Both halves at zero mean that no customer is wanted, so the customer block is emptied.
        if (mmcc == 0 && ssss == 0) {
            Svuota_cliente();
            return true;
        }
        if (mmcc == s.mmcc && ssss == s.ssss && s.record_cliente)
            return true;
        Tabella &t = c.Tabella_di(QStringLiteral("CLIENTI"));
        t.Refresh();
        t.SetOrder(1);
        // The key joins the two halves, each brought to four characters. An account that is
        // missing or deleted leads to the list.
        if (t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !t.IsDeleted()) {
            Dati_Cliente(t.RecNo(), true);
            Totali_contratto();
        } else {
            BTR_CLIENTEClick();
        }
        return true;
    }
    if (nome == u"ED_CLIENTE") {
        if (s.caricato || s.mmcc == 0 || s.ssss == 0) {
            // A customer typed by hand keeps whatever name is typed.
            s.nome_cliente = testo;
            return true;
        }
        // A difference in upper and lower case is no new name, so the customer stays accepted and
        // the spelling is kept as typed.
        if (!testo.isEmpty() && testo.compare(s.nome_cliente, Qt::CaseInsensitive) == 0) {
            s.nome_cliente = testo;
            return true;
        }
        // Emptied: the accepted name back, and sought again.
        const QString cerca = testo.isEmpty() ? s.nome_cliente : testo;
        if (testo.isEmpty())
            ED_CLIENTE->setText(s.nome_cliente);
        Tabella &t = c.Tabella_di(QStringLiteral("CLIENTI"));
        t.Refresh();
        t.SetOrder(2);
        // The search by name uses the second index with 30 characters in capitals. Afterwards the
        // order goes back to the first, because the table is shared.
        if (t.Seek(cerca.toUpper().leftJustified(30, u' ', true)) && !t.IsDeleted())
            Dati_Cliente(t.RecNo(), true);
        else
            BTR_CLIENTEClick();
        t.SetOrder(1);
        return true;
    }
    if (nome == u"ED_COD_PARTIV" || nome == u"ED_COD_FISCAL") {
        if (testo.isEmpty())
            return true;
        Dati_fiscali d;
        // 1 stands for the VAT number and 2 for the fiscal code. The check answers with the same
        // number when that code is the one refused, hence the comparison further down.
        d.tipo = nome == u"ED_COD_PARTIV" ? 1 : 2;
        d.partita_iva = Testo(QStringLiteral("ED_COD_PARTIV")).trimmed();
        d.codice_fiscale = Testo(QStringLiteral("ED_COD_FISCAL")).trimmed();
        d.tabella = &c.Tabella_di(QStringLiteral("CLIENTI"));
        d.ordine = 3;
        // The customer's own record goes along with the request.
        d.record = int(s.record_cliente);
        d.persona = {.codice_fiscale = d.codice_fiscale,
                     .cognome = Testo(QStringLiteral("ED_COGNOME")).trimmed(),
                     .nome = Testo(QStringLiteral("ED_NOME")).trimmed(),
                     .data_nascita = Testo(QStringLiteral("ME_DATANA")),
                     .sesso = CB_SESSO->currentText(),
                     .luogo = s.comune_nascita,
                     .identita = QString()};
        const int esito = Controllo_dati_fiscali(d);
        // The check may hand back the fiscal code in another form, which then replaces the typed
        // one.
        if (nome == u"ED_COD_FISCAL" && !d.persona.codice_fiscale.isEmpty())
            Imposta_testo(QStringLiteral("ED_COD_FISCAL"), d.persona.codice_fiscale);
        if (esito == d.tipo)
            Torna_al_codice(nome, testo);
        return true;
    }
    if (nome == u"ED_LOCANA") {
        // The old town code no longer fits whatever is typed now, so it is dropped before the
        // search. If the field is emptied it stays empty and no fiscal code can be proposed.
        s.comune_nascita.clear();
        if (testo.isEmpty() && !s.forza_lista)
            return true;
        static const std::vector<Colonna_lista_generica> colonne{
            Colonna_testata("COMUNE", "Comune", 250, 1, "UPPER(\"°\")"), Colonna_testata("PROV", "Prov.", 30)};
        Comune_cercato k{.comune = testo,
                         .lista = s.forza_lista,
                         .tabella = &s.comuni,
                         .titolo = QStringLiteral("Comune"),
                         .colonne = &colonne};
        // A typed town is first sought directly, and the list opens only when that fails. After
        // the button forza_lista asks for the list at once.
        int r = Cerca_comune(k);
        if (r <= 0 && !s.forza_lista) {
            k.lista = true;
            r = Cerca_comune(k);
        }
        // The list left without a choice empties the birthplace.
        Imposta_testo(QStringLiteral("ED_LOCANA"), r > 0 ? k.comune_trovato : QString());
        Imposta_testo(QStringLiteral("ED_PROVNA"), r > 0 ? k.provincia_trovata : QString());
        s.comune_nascita = r > 0 ? k.codice_comune : QString();
        return true;
    }
    if (nome == u"ED_ESE_IVA") {
        LB_D_ESE_IVA->clear();
        // Cleared first, so each way out that finds no code leaves the contract without exemption.
        s.esenzione.clear();
        if (testo.isEmpty() && !s.forza_lista)
            return true;
        Codice_cercato k{.codice = testo,
                         .lista = true,
                         .tabella = &iva,
                         .filtro_xbase = QStringLiteral("!EMPTY(ESENZIONE) .AND. UPPER(ACC4)=\"V\""),
                         .filtro_sql = QStringLiteral("(ESENZIONE IS NOT NULL) AND (UPPER(ACC4)='V')"),
                         .controlla_prima = !s.forza_lista,
                         .esenzione = true};
        if (Cerca_codice_iva(k) > 0) {
            Imposta_testo(QStringLiteral("ED_ESE_IVA"), k.codice_trovato.trimmed().toUpper());
            LB_D_ESE_IVA->setText(iva.GetTrimString("ESENZIONE"));
            // The customer's exemption holds only a code of rate 0, as when
            // the customer is taken: a taxed code would stand for the
            // exempt part of the rows.
            if (iva.GetDouble("ALIQUOTA") == 0)
                s.esenzione = k.codice_trovato.trimmed().toUpper();
        } else {
            Imposta_testo(QStringLiteral("ED_ESE_IVA"), QString());
        }
        Totali_contratto();
        return true;
    }
    if (nome == u"ED_IVA_AGE") {
        if (testo.isEmpty() && !s.forza_lista) {
            // The lines are changed back only if a concessional code was in force; exchange reads
            // the old value and empties it in one step.
            if (!std::exchange(s.iva_agevolata, QString()).isEmpty())
                ModificaCodiciIva(true);
            return true;
        }
        Codice_cercato k{.codice = testo,
                         .lista = true,
                         .tabella = &iva,
                         .filtro_xbase = QStringLiteral("UPPER(ACC4)$ \"V \" .AND.UPPER(RIGA1)<>\"RIT.\" .AND.UPPER("
                                                        "VENTILA)<>\"N\" .AND. !EMPTY(CODICE) .AND.!EMPTY(ALIQUOTA) "
                                                        ".AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)"),
                         .filtro_sql = QStringLiteral("(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') "
                                                      "AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT NULL) AND "
                                                      "(ALIQUOTA IS NOT NULL) AND (UPPER(ACC5)<>'S') AND (INDETRA "
                                                      "IS NULL)"),
                         .controlla_prima = !s.forza_lista,
                         .titolo = QStringLiteral("Aliquota agevolata"),
                         .colonne = &colonneIvaContratto()};
        if (Cerca_codice_iva(k) > 0) {
            // The lines are recalculated only for a code other than the one already applied.
            const QString prima = std::exchange(s.iva_agevolata, k.codice_trovato.trimmed().toUpper());
            Imposta_testo(QStringLiteral("ED_IVA_AGE"), s.iva_agevolata);
            if (s.iva_agevolata != prima)
                ModificaCodiciIva(false);
        } else {
            // No code chosen: the standard codes come back.
            Imposta_testo(QStringLiteral("ED_IVA_AGE"), QString());
            if (!std::exchange(s.iva_agevolata, QString()).isEmpty())
                ModificaCodiciIva(true);
        }
        return true;
    }
    if (nome == u"AE_PAGAMENTO") {
        const int numero = Stringa_in_intero(testo);
        if (numero == s.pagamento && numero > 0 && !s.forza_lista)
            return true;
        Tabella &cp = c.Tabella_di(QStringLiteral("CONDPAG"));
        cp.Refresh();
        // The table is moved within the condition, after the range test, and both later tests
        // refer to that record. A number that passes is taken without opening the list.
        if (!s.forza_lista && numero > 0 && uint32_t(numero) <= cp.RecCount() &&
            (cp.Go(uint32_t(numero)), !cp.IsDeleted()) && Senza_rate(cp)) {
            s.pagamento = numero;
            LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
            return true;
        }
        // The eight conditions on TIPO1 to TIPO8 restrict the list to terms without instalments.
        // The record chosen is still tested with Senza_rate before it is accepted.
        Numero_cercato k{.numero = s.pagamento,
                         .lista = true,
                         .tabella = &cp,
                         .filtro_xbase = QStringLiteral("TIPO1=0 .AND. TIPO2=0 .AND. TIPO3=0 .AND. TIPO4=0 .AND. "
                                                        "TIPO5=0 .AND. TIPO6=0 .AND. TIPO7=0 .AND. TIPO8=0"),
                         .filtro_sql = QStringLiteral("TIPO1=0 AND TIPO2=0 AND TIPO3=0 AND TIPO4=0 AND TIPO5=0 AND "
                                                      "TIPO6=0 AND TIPO7=0 AND TIPO8=0")};
        static const std::vector<Colonna_lista_generica> colonne{Colonna_testata("RECORD", "Codice", 70, -1),
                                                                 Colonna_testata("PAGAMENTO", "Descrizione", 300)};
        k.colonne = &colonne;
        if (Cerca_pagamento(k) > 0 && k.numero_trovato > 0) {
            cp.Go(uint32_t(k.numero_trovato));
            if (Senza_rate(cp)) {
                s.pagamento = k.numero_trovato;
                AE_PAGAMENTO->setText(QString::number(s.pagamento));
                LB_D_PAGAMENTO->setText(k.descrizione);
                return true;
            }
        }
        // No payment chosen: none.
        s.pagamento = 0;
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
        AE_PAGAMENTO->setFocus();
        return true;
    }
    if (nome == u"AE_COMMESSA") {
        // A known job number is accepted directly. If the direct search finds nothing, or after
        // the button, the second call opens the list.
        const int numero = Stringa_in_intero(testo);
        QString descrizione;
        int trovato = 0;
        Tabella &j = c.Tabella_di(QStringLiteral("DESCCOM"));
        static const std::vector<Colonna_lista_generica> colonne{
            Colonna_testata("COMMESSA", "Numero", 70, 1, "STR(°,7)"),
            Colonna_testata("DESCRIZION", "Descrizione", 200)};
        int r = s.forza_lista ? 0 : Cerca_commessa(numero, descrizione, trovato, false, &j);
        if (r <= 0 || trovato <= 0)
            r = Cerca_commessa(numero, descrizione, trovato, true, &j, &colonne);
        // No job chosen: none.
        s.commessa = r > 0 && trovato > 0 ? trovato : 0;
        AE_COMMESSA->setText(Intero_o_vuoto(s.commessa));
        return true;
    }
    if (nome == u"ED_MEZZO") {
        // The accepted vehicle left as it is must not be loaded again, since Carica_mezzo would
        // empty the frame, the prices and the charges.
        if (testo.toUpper() == s.mezzo && s.record_mezzo)
            return true;
        if (testo.isEmpty()) {
            Carica_mezzo(0);
            return true;
        }
        Tabella &mz = c.Tabella_di(QStringLiteral("MEZZI"));
        mz.Refresh();
        mz.SetOrder(1);
        // The comparison after the search makes sure that the whole code matches and not just the
        // 20 characters of the key.
        if (mz.Seek(testo.toUpper().leftJustified(20, u' ', true)) && !mz.IsDeleted() &&
            mz.GetTrimString("CODICE").toUpper() == testo.toUpper())
            Carica_mezzo(mz.RecNo());
        else
            BTR_MEZZOClick();
        return true;
    }
    if (nome == u"ED_TELAIO") {
        // The accepted frame left unchanged needs no search; taking it again could ask about its
        // prices once more.
        if (testo.toUpper() != s.telaio || !s.record_telaio)
            Telaio_scritto(testo);
        return true;
    }
    if (nome == u"ED_AZIENDA_F") {
        Tabella &t = s.tab_tpa;
        t.Refresh();
        // The contract stores the name of the finance company and not its code, so the table is
        // read through from the top, ignoring case. Only records with an "A" in GESTOK count. The
        // button skips this loop and goes to the list.
        for (t.GoTop(); !s.forza_lista && !t.Eof(); t.Skip(1))
            if (!t.IsDeleted() && t.GetTrimString("GESTOK").toUpper().contains(u'A') &&
                t.GetTrimString("DESC").compare(testo, Qt::CaseInsensitive) == 0) {
                Imposta_testo(nome, t.GetTrimString("DESC"));
                return true;
            }
        Parametri_lista p{
            .titolo = QStringLiteral("Selezionare la finanziaria"),
            .colonne = {{.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 70},
                        {.campo = QStringLiteral("DESC"),
                         .didascalia = QStringLiteral("Descrizione"),
                         .larghezza = 300}},
            .filtro_seek = QStringLiteral("\"A\" $ UPPER(GESTOK)"),
            .filtro_sql = QStringLiteral("UPPER(GESTOK) LIKE '%A%'")};
        t.SetOrder(1);
        t.GoTop();
        // The company's name is stored; without a choice the field empties.
        const bool scelta = Apri_lista(t, p) && t.GetTrimString("GESTOK").toUpper().contains(u'A');
        Imposta_testo(nome, scelta ? t.GetTrimString("DESC") : QString());
        return true;
    }
    if (nome.startsWith(u"ED_TIPO_D")) {
        // The number of the down payment follows nine characters: "ED_TIPO_D3" gives "3", which
        // then names ED_NOTE_D3.
        const QString n = nome.mid(9);
        // Emptying the kind also empties its description, which had been filled in from it.
        if (testo.isEmpty() && !s.forza_lista) {
            Imposta_testo(QStringLiteral("ED_NOTE_D") + n, QString());
            return true;
        }
        Codice_cercato k{.codice = testo,
                         .lista = true,
                         .tabella = &s.tab_tpa,
                         .filtro_xbase = QStringLiteral("TIPO=\"+\" .AND. \"C\" $ UPPER(GESTOK)"),
                         .filtro_sql = QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%C%')"),
                         .titolo = QStringLiteral("Selezionare il tipo di pagamento")};
        static const std::vector<Colonna_lista_generica> colonne{Colonna_testata("CODICE", "Codice", 70),
                                                                 Colonna_testata("DESC", "Descrizione", 300)};
        k.colonne = &colonne;
        // The list only when the code typed is not a kind for down payments.
        k.lista = false;
        int r = s.forza_lista ? 0 : Cerca_tipo_pagamento_cassa(k);
        if (r <= 0) {
            k.lista = true;
            r = Cerca_tipo_pagamento_cassa(k);
        }
        // If neither the typed code nor the list gives a kind, both fields are emptied, so a code
        // that is not valid does not stay.
        Imposta_testo(nome, r > 0 ? k.codice_trovato.trimmed().toUpper() : QString());
        Imposta_testo(QStringLiteral("ED_NOTE_D") + n, r > 0 ? k.descrizione : QString());
        return true;
    }
    if (nome == u"ED_CODICE_P") {
        if (testo.isEmpty() && !s.forza_lista) {
            Imposta_testo(QStringLiteral("ED_DESC_P"), QString());
            Imposta_testo(QStringLiteral("ED_TELAIO_P"), QString());
            return true;
        }
        Tabella &mz = c.Tabella_di(QStringLiteral("MEZZI"));
        mz.Refresh();
        mz.SetOrder(1);
        int r = 0;
        bool lista = false;
        // A complete code is taken without a list. The comparison after the search rejects a
        // record that agrees only within the length of the key.
        if (!s.forza_lista && mz.Seek(testo.toUpper().leftJustified(20, u' ', true)) && !mz.IsDeleted() &&
            mz.GetTrimString("CODICE").toUpper() == testo.toUpper()) {
            r = int(mz.RecNo());
        } else {
            lista = true;
            // Any model may be named: the whole archive, by code or name.
            static const std::vector<Colonna_lista_generica> colonne{
                Colonna_testata("CODICE", "Codice", 150, 1, "UPPER(\"°\")"),
                Colonna_testata("DESC", "Descrizione", 300, 2, "UPPER(\"°\")")};
            // Opens the list near the text typed and switches the soft seek off again, as the
            // table is shared with the vehicle of the sale.
            mz.SetSoftSeek(true);
            mz.Seek(testo.toUpper().leftJustified(20, u' ', true));
            mz.SetSoftSeek(false);
            if (mz.Eof())
                mz.GoTop();
            if (Apri_lista(mz, {.titolo = QStringLiteral("Mezzi"), .colonne = colonne}) && !mz.Eof() &&
                !mz.GetTrimString("CODICE").isEmpty())
                r = int(mz.RecNo());
        }
        if (r <= 0) {
            Imposta_testo(nome, QString());
            if (QWidget *f = Controllo(nome))
                f->setFocus();
            return true;
        }
        mz.Go(uint32_t(r));
        Imposta_testo(nome, mz.GetTrimString("CODICE").toUpper());
        // The frame belonged to the model chosen before, so it is emptied when a model is taken.
        Imposta_testo(QStringLiteral("ED_TELAIO_P"), QString());
        Imposta_testo(QStringLiteral("ED_DESC_P"), mz.GetTrimString("DESC"));
        Imposta_testo(QStringLiteral("ED_MODELLO_P"), mz.GetTrimString("MODELLO"));
        Imposta_testo(QStringLiteral("AE_CILIN_P"), Intero_o_vuoto(mz.GetInteger("CILINDRATA")));
        Imposta_testo(QStringLiteral("ED_COLORE_P"), mz.GetTrimString("COLORE"));
        Imposta_testo(QStringLiteral("AE_ANNO_P"), Intero_o_vuoto(mz.GetInteger("ANNO")));
        Imposta_testo(QStringLiteral("ED_MARCA_P"), mz.GetTrimString("MARCA"));
        // After a typed code the focus goes on as usual; only the list has taken it away and
        // brings it back to the field.
        if (QWidget *f = Controllo(nome); f && lista)
            f->setFocus();
        return true;
    }
    if (nome == u"ED_TELAIO_P") {
        const QString modello = Testo(QStringLiteral("ED_CODICE_P")).trimmed().toUpper();
        if (modello.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Prima di selezionare il Telaio, specificare il Mezzo"));
            Imposta_testo(nome, QString());
            if (QWidget *f = Controllo(QStringLiteral("ED_CODICE_P")))
                f->setFocus();
            return true;
        }
        if (testo.isEmpty())
            return true;
        Tabella &mt = c.Tabella_di(QStringLiteral("MEZZITEL"));
        mt.Refresh();
        mt.SetOrder(1);
        // The first index joins model and frame, 20 characters each. The tests after it make sure
        // that the record is not deleted and that the whole frame matches.
        if (!mt.Seek(modello.leftJustified(20, u' ', true) + testo.toUpper().leftJustified(20, u' ', true)) ||
            mt.IsDeleted() || mt.GetTrimString("TELAIO").toUpper() != testo.toUpper()) {
            // A frame not in the archive yet is taken as typed; one of another
            // model is found by the frame alone.
            mt.SetOrder(2);
            const bool altrove = mt.Seek(testo.toUpper().leftJustified(20, u' ', true)) && !mt.IsDeleted() &&
                                 mt.GetTrimString("TELAIO").toUpper() == testo.toUpper();
            mt.SetOrder(1);
            // An unknown frame is normal for a vehicle coming in from a customer, so the text
            // typed stays and there is nothing to copy.
            if (!altrove)
                return true;
        }
        QString rifiuto;
        // Two reasons to refuse a known frame: it is already in stock and cannot come in a second
        // time, or it is registered under another model. A frame of the same model that is not in
        // stock passes, and its data fill the fields below.
        if (mt.GetDouble("GIACENZA") > 0)
            rifiuto = QStringLiteral("ATTENZIONE ! Il telaio è già in giacenza. Impossibile selezionarlo");
        else if (mt.GetTrimString("CODICE").toUpper() != modello)
            rifiuto = QStringLiteral("ATTENZIONE ! Il telaio è già presente in archivio, ma è caricato al Mezzo \"") +
                      mt.GetTrimString("CODICE").toUpper() + QStringLiteral("\"");
        if (!rifiuto.isEmpty()) {
            Mostra_messaggio(rifiuto);
            Imposta_testo(nome, QString());
            Imposta_testo(QStringLiteral("ED_DESC_P"), QString());
            w->setFocus();
            return true;
        }
        Imposta_testo(QStringLiteral("ED_DESC_P"), mt.GetTrimString("DESC"));
        for (const char *f : {"MODELLO", "COLORE", "MARCA", "TARGA"})
            Imposta_testo(QStringLiteral("ED_") + QString::fromLatin1(f) + QStringLiteral("_P"), mt.GetTrimString(f));
        Imposta_testo(QStringLiteral("AE_CILIN_P"), Intero_o_vuoto(mt.GetInteger("CILINDRATA")));
        Imposta_testo(QStringLiteral("AE_ANNO_P"), Intero_o_vuoto(mt.GetInteger("ANNO")));
        Imposta_testo(QStringLiteral("AE_KM_P"), Intero_o_vuoto(mt.GetInteger("KM")));
        return true;
    }
    if (nome == u"ED_IVA_P") {
        LB_D_IVA_P->clear();
        if (testo.isEmpty() && !s.forza_lista)
            return true;
        // The same kind of search as for the sale, but for codes marked "A" or left blank in ACC4,
        // where the sales codes are marked "V".
        Codice_cercato k{.codice = testo,
                         .lista = true,
                         .tabella = &iva,
                         .filtro_xbase =
                             QStringLiteral("UPPER(ACC4) $ \"A \" .AND. UPPER(VENTILA)<>\"N\" .AND. "
                                            "(!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. !EMPTY(CODICE) "
                                            ".AND. UPPER(ACC5)<>\"S\""),
                         .filtro_sql = QStringLiteral("(UPPER(ACC4)='A' OR (ACC4 IS NULL)) AND (UPPER(VENTILA)<>'N') "
                                                      "AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND "
                                                      "(CODICE IS NOT NULL) AND (UPPER(ACC5)<>'S')"),
                         .controlla_prima = !s.forza_lista,
                         .titolo = QStringLiteral("Codice Iva"),
                         .colonne = &colonneIvaContratto()};
        if (Cerca_codice_iva(k) > 0) {
            Imposta_testo(nome, k.codice_trovato.trimmed().toUpper());
            LB_D_IVA_P->setText(k.descrizione);
        } else {
            Imposta_testo(nome, QString());
        }
        Totali_contratto();
        return true;
    }
    if (nome == u"AE_SSSSINC") {
        const int mmcc = Stringa_in_intero(Testo(QStringLiteral("AE_MMCCINC"))), ssss = Stringa_in_intero(testo);
        // No owner: his fields emptied (the mandate's dates and price stay).
        const auto senza_proprietario = [this] {
            for (const char *f : Campi_proprietario)
                Imposta_testo(QString::fromLatin1(f), QString());
        };
        // An owner's account of zero in both halves means no owner, unless the button asked for
        // the list.
        if (mmcc == 0 && ssss == 0 && !s.forza_lista) {
            senza_proprietario();
            return true;
        }
        Tabella &t = c.Tabella_di(QStringLiteral("CLIENTI"));
        t.Refresh();
        t.SetOrder(1);
        int r = 0;
        // A complete account is taken directly; otherwise the list opens from the top of the
        // archive.
        if (!s.forza_lista && t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !t.IsDeleted()) {
            r = int(t.RecNo());
        } else {
            t.GoTop();
            r = Apri_lista(t, Lista_clienti_codici_fiscali(200)) ? int(t.RecNo()) : 0;
        }
        if (r > 0) {
            t.Go(uint32_t(r));
            Imposta_testo(QStringLiteral("AE_MMCCINC"), QString::number(t.GetInteger("MMCC")));
            Imposta_testo(QStringLiteral("AE_SSSSINC"), QString::number(t.GetInteger("SSSS")));
            Imposta_testo(QStringLiteral("ED_PROPRIETA"), t.GetTrimString("RAG_SOC"));
            for (const char *f : {"INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "COD_PARTIV", "COD_FISCAL"})
                Imposta_testo(QStringLiteral("ED_") + QString::fromLatin1(f) + QStringLiteral("INC"),
                              t.GetTrimString(f));
            Imposta_testo(QStringLiteral("ED_NATOA"), t.GetTrimString("LOCANA"));
            const QDate d = t.GetDate("DATANA");
            Imposta_testo(QStringLiteral("ME_NATOIL"),
                          d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        } else {
            senza_proprietario();
        }
        // This search has moved the customer archive, which is shared, so it goes back to the
        // customer of the contract.
        if (s.record_cliente > 0)
            t.Go(s.record_cliente);
        if (QWidget *f = Controllo(QStringLiteral("AE_SSSSINC")))
            f->setFocus();
        return true;
    }
    if (nome == u"ED_COD_PARTIVINC" || nome == u"ED_COD_FISCALINC") {
        if (testo.isEmpty())
            return true;
        // Besides passing the check, a VAT number has to begin with a digit from 0 to 7; one
        // beginning with 8 or 9 is treated as no VAT number here. The test tells the two kinds of
        // code apart when one is typed into the wrong field.
        const auto partita_iva = [](const QString &t) {
            return Controllo_piva_cf(t, false) && !t.isEmpty() && QStringLiteral("01234567").contains(t.at(0));
        };
        QString avviso;
        if (nome == u"ED_COD_PARTIVINC") {
            if (!partita_iva(testo))
                avviso = QStringLiteral("ATTENZIONE ! Partita Iva errata.");
        } else if (Testo(QStringLiteral("ED_COD_PARTIVINC")).trimmed().isEmpty() && partita_iva(testo)) {
            avviso = QStringLiteral("ATTENZIONE ! Partita Iva caricata su Codice Fiscale.");
        } else if (!Controllo_piva_cf(testo, false)) {
            avviso = QStringLiteral("ATTENZIONE ! Codice Fiscale errato.");
        }
        // Only a warning: the text stays and the form goes on.
        if (!avviso.isEmpty())
            Mostra_messaggio(avviso);
        return true;
    }
    // Not a field of this method, so the caller continues with the amounts.
    return false;
}

// A customer's VAT number or fiscal code refused by the fiscal check: the
// focus goes back to it once to put it right; left again as it is, the
// form goes on.
void TFM_GESCON::Torna_al_codice(const QString &campo, const QString &codice)
{
    const std::pair<QString, QString> avvisato{campo, codice.trimmed()};
    // Field and code are remembered as a pair: a corrected code that is still wrong, or the same
    // text in the other field, brings the focus back again.
    if (m->codice_avvisato == avvisato)
        return;
    m->codice_avvisato = avvisato;
    if (QWidget *w = Controllo(campo))
        w->setFocus(Qt::OtherFocusReason);
}

// Takes the customer out of the contract and gives the form back for one typed by hand. Besides
// clearing the fields it unlocks those that Dati_Cliente had locked, since without an archive
// record the personal data can be entered here.
void TFM_GESCON::Svuota_cliente()
{
    Stato &s = *m;
    s.mmcc = s.ssss = 0;
    s.record_cliente = 0;
    s.nome_cliente.clear();
    s.esenzione.clear();
    // Lines priced with the previous customer's concession go back to the standard codes, but only
    // if there was a concession.
    if (!std::exchange(s.iva_agevolata, QString()).isEmpty())
        ModificaCodiciIva(true);
    for (const char *n : {"AE_MMCC",      "AE_SSSS",      "ED_CLIENTE",    "ED_INDIRIZZO",  "ED_LOCALITA",
                          "ED_PROVINCIA", "ED_CAP",       "ED_NOME",       "ED_COGNOME",    "ED_LOCANA",
                          "ED_PROVNA",    "ME_DATANA",    "ED_COD_PARTIV", "ED_COD_FISCAL", "ED_TELUFF",
                          "ED_TELEFAX",   "ED_CELLULARE", "ED_EMAIL",      "ED_TELEFONO",   "ED_DE_AGG1",
                          "ED_DE_AGG2",   "ED_ESE_IVA",   "ED_DIC_INTENT", "ED_IVA_AGE",    "LB_D_ESE_IVA"})
        Imposta_testo(QString::fromLatin1(n), QString());
    CB_SESSO->setCurrentIndex(-1);
    CB_PERSONA_FG->setCurrentIndex(-1);
    for (const char *n :
         {"ED_NOME", "ED_COGNOME", "ED_LOCANA", "ED_PROVNA", "ME_DATANA", "ED_COD_PARTIV", "ED_COD_FISCAL"})
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(n)))
            e->setReadOnly(false);
    CB_SESSO->setEnabled(true);
    if (QWidget *b = Controllo(QStringLiteral("BTR_LOCANA")))
        b->setVisible(true);
    Totali_contratto();
}

// Called after most field exits and harmless while data are missing. It fills in two things: the
// name of a customer typed by hand and, once the personal data are complete, the fiscal code.
void TFM_GESCON::Proponi_codice_fiscale()
{
    Stato &s = *m;
    // A new customer typed by hand takes its name from the person's.
    const QString nome = Testo(QStringLiteral("ED_NOME")).trimmed(),
                  cognome = Testo(QStringLiteral("ED_COGNOME")).trimmed();
    // Applies only without an archive customer and while the name is empty, so a typed name is not
    // replaced. Surname comes first: "Rossi" and "Mario" give "Rossi Mario".
    if (!nome.isEmpty() && !cognome.isEmpty() && ED_CLIENTE->text().trimmed().isEmpty() && s.mmcc == 0 && s.ssss == 0) {
        s.nome_cliente = cognome + u' ' + nome;
        ED_CLIENTE->setText(s.nome_cliente);
    }
    const QString sesso = CB_SESSO->currentIndex() == 1   ? QStringLiteral("F")
                          : CB_SESSO->currentIndex() == 0 ? QStringLiteral("M")
                                                          : QString();
    const QString data = Testo(QStringLiteral("ME_DATANA"));
    // All the ingredients are required, including a valid date and the town code. A fiscal code
    // that is already there is not recalculated, even if the personal data change.
    if (nome.isEmpty() || cognome.isEmpty() || Testo(QStringLiteral("ED_LOCANA")).trimmed().isEmpty() ||
        s.comune_nascita.isEmpty() || !QDate::fromString(data, QStringLiteral("dd.MM.yyyy")).isValid() ||
        sesso.isEmpty() || !Testo(QStringLiteral("ED_COD_FISCAL")).trimmed().isEmpty())
        return;
    Imposta_testo(QStringLiteral("ED_COD_FISCAL"),
                  Calcola_codice_fiscale(cognome, nome, data, sesso, s.comune_nascita));
}

// Handles a frame typed by hand. Emptying it drops the accepted frame with its plate and engine,
// while prices already taken over from it stay.
void TFM_GESCON::Telaio_scritto(const QString &testo)
{
    Stato &s = *m;
    if (testo.isEmpty()) {
        s.telaio.clear();
        s.record_telaio = 0;
        for (const char *n : {"LB_D_DTELAIO", "ED_MTARGA", "ED_MMOTORE"})
            Imposta_testo(QString::fromLatin1(n), QString());
        Totali_contratto();
        return;
    }
    Contratto_vendita &c = s.contratto;
    // The contract's own frame is not passed here, unlike in BTR_TELAIOClick. Left unchanged, it
    // does not reach this method at all, because Uscita_testata stops it first.
    const Regole_telaio_contratto regole{.vendita_usato = s.vendita_usato,
                                         .mezzo_usato = s.mezzo_usato,
                                         .iva_listino = Testo(QStringLiteral("ED_ALQLIS"))};
    // Only a frame of the model in stock, committed by nobody, that fits the
    // kind of sale is taken as typed; anything else goes to the list.
    const Telaio_digitato t =
        Cerca_telaio_contratto(c.Tabella_di(QStringLiteral("MEZZITEL")), c.Tabella_di(QStringLiteral("MEZZI")),
                               c.Tabella_di(QStringLiteral("TAB_IVA")), ED_MEZZO->text(), testo, regole);
    if (t.esito == Telaio_digitato::Da_prendere) {
        Prendi_telaio(t.record);
        return;
    }
    // Emptied before the lookup, so the list opens without searching for the same text a second
    // time.
    ED_TELAIO->clear();
    BTR_TELAIOClick();
}

// Reads the settings that hold while the form is open. The rounding code is accepted only when
// every condition is met; each failure has its own message and leaves the code empty, which keeps
// the rounding field disabled.
void TFM_GESCON::Leggi_opzioni()
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Domanda_sempre = !mag.Eof() && Domanda_uscita(mag, u'C');
    // The rounding of the contract total needs a code out of the VAT field
    // and an account of the chart.
    s.iva_arrotondamento.clear();
    const QString codice = mag.Eof() ? QString() : mag.GetTrimString("CODIVAARR").toUpper();
    if (!codice.isEmpty()) {
        const int mmcc = mag.GetInteger("MMCCARR"), ssss = mag.GetInteger("SSSSARR");
        Tabella piacon{QStringLiteral("PIACON")};
        bool conto = false;
        // The chart of accounts is needed for this one check, so it is opened locally and closed
        // again. It is not opened at all when one half of the account is missing.
        if (mmcc >= 1 && ssss >= 1 && Apri_archivi(false, {&piacon}, {}, s.catalogo, true)) {
            piacon.SetOrder(1);
            conto = piacon.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                    piacon.GetInteger("PC_MMCC") == mmcc && piacon.GetInteger("PC_SSSS") == ssss;
            piacon.Close();
        }
        // The rate has to be exactly 0. A positive rate is a taxed code and a negative answer
        // means that the code was not found; both are reported with the same message.
        if (Aliquota_iva(c.Tabella_di(QStringLiteral("TAB_IVA")), codice) != 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Iva ") + codice +
                             QStringLiteral(" per l'eventuale arrotondamento è inesistente\nin Tabella Iva oppure non "
                                            "è riferito ad un \"Fuori Campo Iva\".\n\nNon sarà possibile effettuare "
                                            "arrotondamenti."));
        else if (mmcc < 1 || ssss < 1)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Contabile per l'eventuale arrotondamento è "
                                            "inesistente\no non è stato impostato in Tabella Magazzino.\n\nNon sarà "
                                            "possibile effettuare arrotondamenti."));
        else if (!conto)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Contabile ") + QString::number(mmcc) + u'/' +
                             QString::number(ssss) +
                             QStringLiteral(" impostato in Tabella Magazzino\nper l'eventuale arrotondamento è "
                                            "inesistente nel Piano dei Conti.\n\nNon sarà possibile effettuare "
                                            "arrotondamenti."));
        else
            s.iva_arrotondamento = codice;
    }
    // The options; the file under its former name is renamed first.
    IniFile ini;
    const QString nome = File_opzioni("M_GESCON.ini", "Contratti.ini", true);
    // A file that is missing or cannot be read is replaced by an empty one, so the defaults below
    // apply: both switches off and no note.
    if (nome.isEmpty() || !ini.load(nome.toStdString()))
        ini = IniFile();
    s.officina = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("_OFFICINA"), 0) == 1;
    s.aggiorna_targa = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("_AGGTARGA"), 0) == 1;
    s.note_articolo = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("NOTEART")).trimmed();
}

QString TFM_GESCON::Testo_stato() const
{
    return m->testo_stato;
}

bool TFM_GESCON::Opzione_officina() const
{
    return m->officina;
}

bool TFM_GESCON::Opzione_aggiorna_targa() const
{
    return m->aggiorna_targa;
}

QString TFM_GESCON::Note_articolo() const
{
    return m->note_articolo;
}

QString TFM_GESCON::Iva_arrotondamento() const
{
    return m->iva_arrotondamento;
}

// What the save needs of the accepted state.
Stato_contratto TFM_GESCON::Stato_salvataggio() const
{
    // Gathers the accepted values for the save, from the state and not from the controls, so text
    // that was typed but refused does not get through. A few conditions are read from the archives
    // at this moment, because they may have changed since the form was opened.
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    Stato_contratto r;
    r.causale = s.causale;
    r.mmcc = s.mmcc;
    r.ssss = s.ssss;
    r.record_cliente = s.record_cliente;
    r.nome_cliente = s.nome_cliente;
    r.comune_nascita = s.comune_nascita;
    r.pagamento = s.pagamento;
    r.mezzo = s.mezzo;
    r.record_mezzo = s.record_mezzo;
    r.telaio = s.telaio;
    r.record_telaio = s.record_telaio;
    r.iva_listino = s.prezzo.iva_listino;
    r.esenzione = s.esenzione;
    r.tipo_immatricolazione = s.tipo_immatricolazione;
    r.vendita_usato = s.vendita_usato;
    // The plate is updated on the workshop cards only if both options are on.
    r.aggiorna_targa_schede = s.officina && s.aggiorna_targa;
    Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    r.cassa_attiva = !mag.Eof() && mag.GetTrimString("ATTCASSA").toUpper() == u"S";
    // Wrong fiscal codes may be confirmed if the user clicked one of the squares, or if the
    // setting in TAB_MAG does not ask for a strict check with "S".
    r.fiscale_confermabile = s.fiscale_confermabile || mag.Eof() || mag.GetTrimString("PIVACFIS").toUpper() != u"S";
    Tabella &ditta = c.Tabella_di(QStringLiteral("DITTA"));
    ditta.Refresh();
    ditta.GoTop();
    // When the company closes by entry date, that date is passed on for the save to compare with
    // the contract's.
    if (!ditta.Eof() && ditta.GetTrimString("DI_CONCHI").toUpper() == u"S") {
        r.controllo_data_entrata = true;
        r.data_proposta = ditta.GetDate("DI_DATAENT");
    }
    r.data_chiusura_cassa = s.chiusura_cassa;
    // An invoiced contract's down payments are saved only from its page
    // opened with the administrator's password.
    if (const QWidget *acconti = findChild<QWidget *>(QStringLiteral("dxTS_ACCONTI")))
        r.acconti_attivi = acconti->isEnabled();
    // Payment 1 goes to position 0 and payment 6 to position 5. The date field stands for the
    // whole row, as the load locks the four controls together.
    for (int n = 1; n <= 6; ++n)
        if (auto *d = findChild<QLineEdit *>(QStringLiteral("ME_DATA_D%1").arg(n)))
            r.acconto_bloccato[size_t(n - 1)] = d->isReadOnly();
    return r;
}

QString TFM_GESCON::Regola_sigla() const
{
    return m->regola_sigla;
}

double TFM_GESCON::Percentuale_sconto() const
{
    return m->prezzo.percentuale;
}

// The light reset of the browsing: the contract let go and its state
// cleared; the controls stay as they are until the load overwrites them.
void TFM_GESCON::Azzera_variabili_np()
{
    // The first page is shown before the contract is let go, while its data are still in place.
    // Unlike Azzera_variabili, this method neither empties the fields nor reads the defaults, so a
    // load has to follow.
    Stato &s = *m;
    Mostra_pagina(QStringLiteral("dxTS_DATI"));
    DBG_CON->attachTable(nullptr);
    s.contratto.Nuovo();
    if (s.telselc.IsOpen())
        s.telselc.Zap();
    if (s.promoz.IsOpen())
        s.promoz.Zap();
    // What an invoiced or cancelled contract closed is open again for the
    // next one; its own load closes it again.
    if (s.chiuso)
        Chiudi_pagine(false);
    s.caricato = s.chiuso = s.vendita_usato = s.mezzo_usato = false;
    Segna_caricato(false);
    s.causale = s.mmcc = s.ssss = s.pagamento = s.numero_disponibile = 0;
    s.record_cliente = s.record_mezzo = s.record_telaio = 0;
    s.prezzo = {};
    s.ultimi.clear();
    // The new contract's buffer is attached at once, so the grid has a table even before the load
    // fills it.
    DBG_CON->attachTable(&s.contratto.Buffer());
}

// Gives the promotions code access to the tables held in the state. Any name other than the three
// tested here leads to PROMOMEZ.
Tabella &TFM_GESCON::Tabella_promozioni(const char *nome)
{
    if (qstrcmp(nome, "_PROMOZ") == 0)
        return m->promoz;
    if (qstrcmp(nome, "PROMOACC") == 0)
        return m->promoacc;
    return qstrcmp(nome, "PROMOZIO") == 0 ? m->promozio : m->promomez;
}

// Returns the VAT code the list price would have without a concession: the margin code for a
// used-vehicle sale, else the model's, and the frame's own code in place of either if it has one.
// Without a vehicle it is empty.
QString TFM_GESCON::Iva_standard_listino()
{
    Stato &s = *m;
    Contratto_vendita &c = s.contratto;
    if (s.record_mezzo == 0)
        return {};
    QString codice;
    if (s.vendita_usato) {
        Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        codice = mag.GetTrimString("ESESCAUSA");
    } else {
        Tabella &mz = c.Tabella_di(QStringLiteral("MEZZI"));
        mz.Go(s.record_mezzo);
        codice = mz.GetTrimString("ALIQUOTA");
    }
    // The frame comes last because it is the most specific source; a frame with no code leaves the
    // one found before.
    if (s.record_telaio > 0) {
        Tabella &mt = c.Tabella_di(QStringLiteral("MEZZITEL"));
        mt.Go(s.record_telaio);
        if (const QString t = mt.GetTrimString("ALIQUOTA"); !t.isEmpty())
            codice = t;
    }
    return codice.toUpper();
}

// Puts the list price and the discount on a new VAT code and removes the discount and the applied
// price, in the state as well as on screen. The net price is left as it is.
void TFM_GESCON::Azzera_prezzo_applicato(const QString &iva)
{
    Stato &s = *m;
    s.prezzo.iva_listino = iva;
    s.prezzo.iva_sconto = iva;
    Imposta_testo(QStringLiteral("ED_ALQSCO"), iva);
    for (const char *n : {"AE_PREZZOAPP", "AE_IMPSCOLOR", "AE_IMPSCO", "AE_SCONTO"})
        Imposta_testo(QString::fromLatin1(n), QString());
    s.prezzo.applicato = s.prezzo.sconto_lordo = s.prezzo.sconto_netto = s.prezzo.percentuale = 0;
    // The gross price is read back from its field, so the state follows what is shown there.
    s.prezzo.lordo = Stringa_in_numero(Testo(QStringLiteral("AE_PREZZOLOR")));
}

// Runs after a change of page in either tab control. It refreshes the totals on the main page,
// completes the VAT code of the trade-in and, on a closed contract, places the focus.
void TFM_GESCON::DX_DOCUMENTOChange()
{
    const QString pagina = Pagina_corrente();
    // The main page shows the contract's totals as they are now.
    if (pagina == u"dxTS_DATI")
        Totali_contratto();
    // The trade-in: a blank purchase VAT code gets the one of used goods
    // bought under the margin scheme.
    if (pagina == u"dxTS_PERMUTA" && !m->chiuso) {
        Contratto_vendita &c = m->contratto;
        QLineEdit *iva_p = findChild<QLineEdit *>(QStringLiteral("ED_IVA_P"));
        // The default is proposed only for an empty field and not on a closed contract, so a code
        // chosen earlier is not replaced.
        if (iva_p && iva_p->text().trimmed().isEmpty()) {
            Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
            mag.Refresh();
            mag.GoTop();
            iva_p->setText(mag.Eof() ? QString() : mag.GetTrimString("ESECARUSA").toUpper());
        }
        // The proposed code is checked like a typed one. If it is missing from the VAT table,
        // field and description are emptied.
        if (iva_p && !iva_p->text().trimmed().isEmpty()) {
            Tabella &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
            const bool trovato = Aliquota_iva(iva, iva_p->text().trimmed()) >= 0;
            Imposta_testo(QStringLiteral("ED_IVA_P"), trovato ? iva_p->text().trimmed().toUpper() : QString());
            LB_D_IVA_P->setText(trovato ? iva.GetTrimString("DESCRIZION") : QString());
        }
    }
    if (!m->chiuso)
        return;
    // A closed contract has most fields disabled, so the focus is given explicitly to one that can
    // still take it. Pages without such a field leave it alone.
    QWidget *campo = pagina == u"dxTS_ALTRI"       ? Controllo(QStringLiteral("ED_NOTE"))
                     : pagina == u"dxTS_ACCESSORI" ? static_cast<QWidget *>(DBG_CON)
                     : pagina == u"dxTS_DATI"      ? static_cast<QWidget *>(ED_SIGLA)
                                                   : nullptr;
    if (campo && !campo->hasFocus())
        campo->setFocus();
}

void TFM_GESCON::Image14DblClick()
{
    m->fiscale_confermabile = true;
}

void TFM_GESCON::Image17DblClick()
{
    // Lifts the lock of the "^" rule for the contract on screen; the next reset sets it again.
    ED_SIGLA->setReadOnly(false);
}

void TFM_GESCON::SB_INFODblClick()
{
    QWidget *acconti = Controllo(QStringLiteral("dxTS_ACCONTI"));
    // Does nothing on an open contract or when the page is already enabled, so the password is
    // asked once for each closed contract.
    if (!m->chiuso || !acconti || acconti->isEnabled())
        return;
    // Enabling the page is all that happens here. Stato_salvataggio reads this very state to tell
    // the save whether the down payments may be stored.
    if (Richiesta_password_amministratore(
            QString(),
            QStringLiteral(" ATTENZIONE !\n\n Per attivare la pagina acconti su un Contratto fatturato\n bisogna "
                           "inputare la password di amministratore."),
            PSW_AMMINISTRATORE, QString()))
        acconti->setEnabled(true);
}

} // namespace vorn
