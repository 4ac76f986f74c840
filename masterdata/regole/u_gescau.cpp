/*
 * Runs the window that maintains the warehouse causals in CAUSAMAG, on top of the generic
 * master-data form TFM_ANAGRAFICA. The constructor builds the pages, formShow opens the linked
 * tables, and the Dopo_ methods bring the controls in line after a reset or a load. The kind
 * chosen in CB_TIPO steers the rest: it enables controls, picks the filter of the accounting
 * causals and decides which registers fit. On load the posting fields are copied to m_memorizzati,
 * and on save a difference from that copy starts a scan of the documents. The tables are shared
 * cursors, so methods that filter or move the archive itself put it back on Record_corrente.
 */
#include "masterdata/regole/u_gescau.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/uso_causali.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace vorn {

TFM_GESCAU *FM_GESCAU = nullptr;

namespace {

// Describes the form to the base class: tables, messages, list and print. The print columns leave
// their field name empty because Righe_stampa supplies the texts, so the twelve headings here and
// the twelve values there must keep the same order.
Descrizione_scheda Descrizione_causali()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESCAU");
    d.titolo = QStringLiteral(" Gestione Causali di Magazzino");
    d.tabella = QStringLiteral("CAUSAMAG");
    d.altre_tabelle = {QStringLiteral("DESCCOM"), QStringLiteral("DITTA"), QStringLiteral("MODELLI"),
                       QStringLiteral("TAB_DEP"), QStringLiteral("TAB_MAG")};
    // The code of a causal is its record number: Causale_permuta_valida jumps to it with Go, and
    // Uso_ammesso searches the documents for Record_corrente. Moving or renumbering records would
    // change what the stored codes mean.
    d.tipo = Tipo_codice::Numero_record;
    d.opzioni = QStringLiteral("FKRP");
    d.campo_nome = QStringLiteral("DESC");
    d.svuota_in_eliminazione = true;
    d.nome_ricerca = QStringLiteral("BTR_DESC");
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione della causale");
    d.bloccato = QStringLiteral(" Causale bloccata da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio vuoto.");
    d.elimina = QStringLiteral("Eliminazione causale. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Causali ");
    d.titolo_lista = QStringLiteral("Causali");
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1, {}},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300, 0, {}}};
    d.titolo_stampa = QStringLiteral("LISTA CAUSALI DI MAGAZZINO");
    d.stampa = {{{}, QStringLiteral("CAUSALE\nCodice"), 12, 0, {}},
                {{}, QStringLiteral("Descrizione"), 58, 0, {}},
                {{}, QStringLiteral("Tipo"), 9, 0, {}},
                {{}, QStringLiteral("Scelta\nCli/For"), 12, 0, {}},
                {{}, QStringLiteral("Tipo\nDDT"), 13, 0, {}},
                {{}, QStringLiteral("Cont.\nDDT"), 14, 0, {}},
                {{}, QStringLiteral("Caus.\nCont."), 15, 0, {}},
                {{}, QStringLiteral("Cont.\nDoc."), 14, 0, {}},
                {{}, QStringLiteral("Comm."), 14, 0, {}},
                {{}, QStringLiteral("Gest.\nUsato"), 10, 0, {}},
                {{}, QStringLiteral("Selez.\nCodici"), 11, 0, {}},
                {{}, QStringLiteral("Totali\nFatture"), 11, 0, {}}};
    d.stampa_solo_nuovo = true;
    d.margini_programma = true;
    return d;
}

// Kinds for which each control is enabled (the letters of the kind list).
const struct
{
    // The name is the object name passed to findChild, and tipi is a set of letters whose order
    // does not matter. CB_BOLLA_DAFT, for example, is open for kind B alone. A control that is not
    // listed keeps the enabled state it got elsewhere.
    const char *controllo;
    const char *tipi;
} kAbilitazioni[] = {
    {"ED_MODULO", "FADHKRNLIBVJOTQ"},
    {"CB_CLI_FOR", "IBCSVJ"},
    {"ED_TRASPORTO", "FADHKRNLB"},
    {"CB_BOLLA_DAFT", "B"},
    {"CB_CONTA_BL", "B"},
    {"AE_CS_CONTAB", "FADHKRNICVJ"},
    {"AE_CONTA_DC", "FADHKRNLIC"},
    {"CB_USATO", "FADHKRNBMCSOQ"},
    {"AE_USATO_CAR", "FADHKR"},
    {"AE_CS_ACQ", "FADHKR"},
    {"AE_USATO_CARN", "FADHKR"},
    {"CB_AGG_MAT", "FADHKRN"},
    {"CB_MERCI", "FADHKRNIBCVJQ"},
    {"CB_FATTURATO1", "FADHKRNI"},
    {"CB_FATTURATO2", "FADHKRNI"},
    {"CB_COSTO_ULT", "MC"},
    {"CB_COSTO_MED", "MC"},
    {"CB_DATA_CAR", "MC"},
    {"CB_DATA_SCA", "FADHKRIBSVJ"},
    {"AE_COMMESSA", "FADHKRNLIBMCSVJ"},
    {"CB_AGG_TF", "FADHKRNICVJ"},
    {"CB_SCONTIGRUP", "FADHKRNLIBSVJOTQ"},
    {"CB_STAMPASTA", "FADHKRNIBMCSVJ"},
    {"CB_OFFICINA", "FISVJ"},
    {"CB_SELARTICO", "FADHKRNLBMCSO"},
    {"CB_QTASCHEDE", "FADHKRNIBMCSVJ"},
    {"CB_VALSCHEDE", "FADHKRNIBMCSVJ"},
    {"CB_CAR_QTA", "BMC"},
    {"CB_CAR_VALORE", "BMC"},
    {"CB_CAR_QTA_CO", "BMC"},
    {"CB_ORDINATO", "BC"},
    {"CB_SCA_QTA", "FADHKRNIBSVJ"},
    {"CB_SCA_VALORE", "FADHKRNIBSVJ"},
    {"CB_IMPEGNATO", "FADHKIBSVJ"},
    {"CB_GIACENZA", "FADHKRNIBMCSVJ"},
    {"CB_ROTAZIONE", "FADHKRNIBMCSVJ"},
    {"CB_GIACENZAIN", "M"},
    {"CB_VALOREIN", "M"},
    {"CB_SCA_QTAPER", "FADHKRNIBSVJ"},
    {"CB_SCA_QTAVEN", "FADHKRNBS"},
    {"CB_TIPOCAU", "FADHKRNL"},
};
// Kinds whose documents are always for a customer.
const char kSempre_cliente[] = "FADHKRNLOTQ";

// Lookup buttons and the control they follow.
const struct
{
    // BTR_COMMESSA is not in this table because Abilita_per_tipo gives it a rule of its own for
    // kind O.
    const char *pulsante, *controllo;
} kPulsanti_causali[] = {{"BTR_MODULO", "ED_MODULO"},
                         {"BTR_CS_CONTAB", "AE_CS_CONTAB"},
                         {"BTR_CS_ACQ", "AE_CS_ACQ"},
                         {"BTR_USATO_CAR", "AE_USATO_CAR"},
                         {"BTR_USATO_CARN", "AE_USATO_CARN"}};

// Posting fields: a used causal keeps them.
const char *const kCampi_movimentazione[] = {
    "TIPO",       "CLI_FOR",    "AGG_TF",     "BOLLA_DAFT", "CONTA_BL",   "CAR_QTA",  "SCA_QTA",
    "IMPEGNATO",  "GIACENZA",   "ROTAZIONE",  "CAR_VALORE", "SCA_VALORE", "ORDINATO", "GIACENZAIN",
    "VALOREIN",   "FATTURATO1", "FATTURATO2", "AGG_MAT",    "CAR_QTA_CO", "USATO",    "USATO_CAR",
    "USATO_CARN", "CS_ACQ",     "RITENUTA",   "OFFICINA",
};

// The position ties each entry to its stored sign in the code string " +-": index 1 is "+", index
// 2 is "-", and index 0 is a blank. Controlli_salvataggio relies on the same positions for the
// stock.
const QStringList kSegni{QString(), QStringLiteral("Somma"), QStringLiteral("Sottrai")};
const QStringList kSchede{QString(), QStringLiteral("+ Entrata"), QStringLiteral("- Entrata"),
                          QStringLiteral("+ Uscita"), QStringLiteral("- Uscita")};
// Stored codes parallel to kSchede: entry 2, "- Entrata", is written as "-E". The two lists must
// be changed together, as loading and saving translate by position only.
const QStringList kCodici_schede{QString(), QStringLiteral("+E"), QStringLiteral("-E"), QStringLiteral("+U"),
                                 QStringLiteral("-U")};

const QString kVerifica = QStringLiteral(" Verifica in corso... L'operazione potrebbe richiedere alcuni minuti.");
const QString kEliminazione =
    QStringLiteral(" Eliminazione in corso... L'operazione potrebbe richiedere alcuni minuti.");

// Register types of Qel that fit each kind.
bool Registro_adatto(QChar tipo, int registro, bool acquisto)
{
    // The purchase side is settled before the switch, which would ask for register type 2 with the
    // same kinds F and A.
    if (acquisto)
        return (tipo == QLatin1Char('F') || tipo == QLatin1Char('A')) && (registro == 0 || registro == 1);
    // The kinds named here are the eleven for which AE_CS_CONTAB is enabled. K accepts types 2 and
    // 22, while N accepts 22 alone. A null letter, or a kind without accounting, falls to the
    // default and is refused.
    switch (tipo.unicode()) {
    case 'F':
    case 'A':
    case 'R':
    case 'D':
    case 'H':
        return registro == 2;
    case 'K':
        return registro == 2 || registro == 22;
    case 'N':
        return registro == 22;
    case 'I':
    case 'V':
        return registro == 3;
    case 'J':
        return registro == 23;
    case 'C':
        return registro == 0 || registro == 1;
    default:
        return false;
    }
}

// The list filter of the accounting causals, by kind (xBase; the SQL twin
// is the same condition).
QString Filtro_contabile(QChar tipo, bool acquisto)
{
    // The filter only narrows what the list shows. Whatever is picked still goes through
    // Causale_contabile_valida, which also looks at the register, something this text cannot
    // express.
    if (acquisto)
        return QStringLiteral("CA_USATO=1 .AND. CA_PAGIVA=0 .AND. CA_REGIVA>0");
    // Condition shared by all the kinds below. It is a plain chain of .AND. terms, so it can be
    // joined to another .AND. without parentheses.
    const QString pagata = QStringLiteral("CA_PAGIVA=1 .AND. CA_REGIVA>0 .AND. CA_USATO=0");
    switch (tipo.unicode()) {
    case 'F':
    case 'A':
    case 'D':
    case 'H':
        return QStringLiteral("(CA_DAREAVE=1 .AND. ") + pagata +
               QStringLiteral(") .OR. (CA_DAREAVE=1 .AND. CA_PAGIVA=0 .AND. CA_REGIVA>0 .AND. CA_USATO=2)");
    case 'K':
        // The parentheses are needed because .AND. binds tighter than .OR.; without them a causal
        // with CA_DAREAVE=1 would pass whatever its other fields hold.
        return QStringLiteral("(CA_DAREAVE=1 .OR. CA_DAREAVE=2) .AND. ") + pagata;
    case 'R':
        return QStringLiteral("CA_DAREAVE=1 .AND. ") + pagata;
    case 'N':
        return QStringLiteral("(CA_DAREAVE=2 .AND. ") + pagata +
               QStringLiteral(") .OR. (CA_DAREAVE=2 .AND. CA_PAGIVA=0 .AND. CA_REGIVA>0 .AND. CA_USATO=2)");
    case 'C':
        return QStringLiteral("(CA_DAREAVE=2 .AND. ") + pagata +
               QStringLiteral(") .OR. (CA_DAREAVE=2 .AND. CA_PAGIVA=0 .AND. CA_REGIVA>0 .AND. CA_USATO=1)");
    case 'I':
    case 'V':
    case 'J':
        return QStringLiteral("CA_DAREAVE=3 .AND. ") + pagata;
    default:
        // An empty text means no filter: Causale_contabile then skips the Query call and lists the
        // whole table.
        return {};
    }
}

// Same rule as Causale_permuta_valida, written for the list; the two must change together, or the
// list would offer causals that are refused when typed. A record with USATO "S" and CS_CONTAB 5
// passes for false and fails for true. With CS_CONTAB 0 the USATO field no longer matters.
QString Filtro_permuta(bool nuovo_usato)
{
    return QStringLiteral("TIPO=\"C\" .AND. CLI_FOR=\"F\" .AND. (SELARTICO=\"E\" .OR. SELARTICO=\"M\") .AND. ") +
           (nuovo_usato ? QStringLiteral("(EMPTY(USATO) .OR. CS_CONTAB=0)")
                        : QStringLiteral("(USATO=\"S\" .OR. CS_CONTAB=0)"));
}

} // namespace

// Builds all controls in code. Their object names matter: later methods find them with findChild
// and derive field names from them, mostly without a null check, so renaming one here means
// renaming it everywhere.
TFM_GESCAU::TFM_GESCAU(QWidget *owner)
    : TFM_ANAGRAFICA(owner, Descrizione_causali()), m_causali(std::make_shared<Tabella>(QStringLiteral("CAUSALI"))),
      m_registri(std::make_shared<Tabella>(QStringLiteral("REGISTRI"))),
      m_documenti{std::make_shared<Tabella>(QStringLiteral("BOLLE")),
                  std::make_shared<Tabella>(QStringLiteral("FATTURE")),
                  std::make_shared<Tabella>(QStringLiteral("MOVMAG"))}
{
    // The callback captures copies of the shared pointers instead of this, so the tables stay
    // alive until it has closed them, whatever happens to the members of the form.
    onClose([causali = m_causali, registri = m_registri, documenti = m_documenti] {
        causali->Close();
        registri->Close();
        for (const auto &t : documenti)
            t->Close();
    });
    TB_STAMPA->setText(QStringLiteral(" Esegue la stampa"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    TB_CONFCON = new ui::ToolButton(QStringLiteral(" F11 - Salva e continua"), TB_CONF->parentWidget(),
                                    QStringLiteral("TB_CONFCON"));
    // Inserts the button before the sixth action of the bar. With fewer actions value(5) gives
    // null, and Qt then appends the button at the end.
    if (auto *bar = qobject_cast<QToolBar *>(TB_CONF->parentWidget()))
        bar->insertWidget(bar->actions().value(5), TB_CONFCON);
    QObject::connect(TB_CONFCON, &QToolButton::clicked, this, [this] { TB_CONFCONClick(); });

    // The code first: the focus chain starts from it.
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 3);
    QLineEdit *descrizione = Testo(QStringLiteral("DESC"), 30);
    Imposta_codice(codice, descrizione);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca la causale"));
    // The button takes no focus, so clicking it does not pull the cursor out of the field being
    // edited.
    IM_VERIFICA = new QToolButton(this);
    IM_VERIFICA->setObjectName(QStringLiteral("IM_VERIFICA"));
    IM_VERIFICA->setAutoRaise(true);
    IM_VERIFICA->setFocusPolicy(Qt::NoFocus);
    IM_VERIFICA->setText(QStringLiteral("*"));
    IM_VERIFICA->setToolTip(QStringLiteral("Disattiva la verifica di utilizzo della causale (amministratore)"));
    QObject::connect(IM_VERIFICA, &QToolButton::clicked, this, [this] { IM_VERIFICAClick(); });
    // Progress of the usage scan, above the status bar.
    PB_VERIFICA = new QProgressBar(this);
    PB_VERIFICA->setObjectName(QStringLiteral("PB_VERIFICA"));
    PB_VERIFICA->setValue(0);
    if (auto *v = qobject_cast<QBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(SB_INFO), PB_VERIFICA);

    Pagina(QStringLiteral("Dati documento"), QStringLiteral("TS_DOCUMENTO"));
    Riga(QStringLiteral("Codice"), {codice});
    Riga(QStringLiteral("Descrizione"), {IM_VERIFICA, descrizione, BTR_CODICE});
    // The captions and the letters of kTipi_causale are matched by position when a record is
    // loaded, while Tipo() reads the first character of the caption. So each caption must begin
    // with its own letter and stand at the same index as that letter.
    CB_TIPO = Elenco(QStringLiteral("TIPO"), Voci_tipi_causale(), QString::fromLatin1(kTipi_causale));
    Riga(QStringLiteral("Tipo movimento"), {CB_TIPO});
    auto *modulo = Testo(QStringLiteral("MODULO"), 10, true);
    auto *desc_modulo = Etichetta(QStringLiteral("MODULO"));
    Riga(QStringLiteral("Modulo di stampa"),
         {modulo,
          Pulsante_ricerca(QStringLiteral("BTR_MODULO"), QStringLiteral("Ricerca il modello"),
                           [this] { Modello(true); }),
          desc_modulo});
    // Index 1 must remain the customer and index 2 the supplier: Abilita_per_tipo selects 1
    // directly and Controlli_salvataggio turns 1 and 2 into C and F.
    Riga(QStringLiteral("Cliente o Fornitore"),
         {Elenco(QStringLiteral("CLI_FOR"),
                 {QStringLiteral("Nessuno"), QStringLiteral("Cliente"), QStringLiteral("Fornitore")},
                 QStringLiteral(" CF"))});
    Riga(QStringLiteral("Causale del trasporto"), {Testo(QStringLiteral("TRASPORTO"), 30)});
    // BOLLA_DAFT is stored as the letter at the chosen position. CONTA_BL has no code string, so
    // the index itself is the number: entry "3" stands at index 3, and the blank entry counts as
    // 0.
    Riga(QStringLiteral("Tipo DDT"),
         {Elenco(QStringLiteral("BOLLA_DAFT"),
                 {QString(), QStringLiteral("I - Inserito"), QStringLiteral("E - Emesso da fatturare"),
                  QStringLiteral("F - Fatturato"), QStringLiteral("N - Da non fatturare")},
                 QStringLiteral(" IEFN")),
          new QLabel(QStringLiteral("N° Contatore :    DDT"), this),
          Elenco(QStringLiteral("CONTA_BL"), {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                              QStringLiteral("4"), QStringLiteral("5")})});
    // The button lambda keeps the edit pointer because Causale_contabile serves two fields; false
    // selects the sales side and true opens the list even when a number is already there.
    auto *contabile = Intero(QStringLiteral("CS_CONTAB"), 3);
    Riga(QStringLiteral("N° Causale contabile"),
         {contabile,
          Pulsante_ricerca(QStringLiteral("BTR_CS_CONTAB"), QStringLiteral("Ricerca la causale contabile"),
                           [this, contabile] { Causale_contabile(contabile, false, true); }),
          Etichetta(QStringLiteral("CS_CONTAB"))});
    Riga(QStringLiteral("N° Contatore documenti"),
         {Intero(QStringLiteral("CONTA_DC"), 3), new QLabel(QStringLiteral("Sezionale"), this),
          Testo(QStringLiteral("SEZIONALE"), 2, true)});
    auto *commessa = Intero(QStringLiteral("COMMESSA"), 7);
    Riga(QStringLiteral("N° Commessa"),
         {commessa,
          Pulsante_ricerca(QStringLiteral("BTR_COMMESSA"), QStringLiteral("Ricerca la commessa"),
                           [this] { Commessa(true); }),
          Etichetta(QStringLiteral("COMMESSA"))});
    // Created without entries, since the deposit names are known only once formShow has read
    // TAB_DEP.
    CB_DEPOSITO = Elenco(QStringLiteral("DEPOSITO"), {});
    Riga(QStringLiteral("Deposito predefinito"), {CB_DEPOSITO});
    // This code string has no blank, so a record with an empty SELARTICO shows no item.
    // Scrivi_altri_campi then stores "A" when the list is still without a choice.
    Riga(QStringLiteral("Selezione codici"),
         {Elenco(QStringLiteral("SELARTICO"),
                 {QStringLiteral("articoli"), QStringLiteral("mezzi"), QStringLiteral("entrambi")},
                 QStringLiteral("AME"))});
    Riga(QStringLiteral("% Sconti x gruppi"),
         {Elenco(QStringLiteral("SCONTIGRUP"), {QString(), QStringLiteral("1 e 2"), QStringLiteral("listino")},
                 QStringLiteral(" SL"))});
    Riga(QStringLiteral("Schede Officina - Tagliandi"),
         {Elenco(QStringLiteral("OFFICINA"), {QString(), QStringLiteral("Officina"), QStringLiteral("Tagliandi")},
                 QStringLiteral(" ST"))});
    // This list is built by hand, because its stored code is the first four characters of the
    // entry and a code string holds only one character per entry. Dopo_caricamento reads it and
    // Scrivi_altri_campi writes it.
    CB_TIPOCAU = new ui::ComboBox(this, QStringLiteral("CB_TIPOCAU"));
    CB_TIPOCAU->addItems(QStringList{QString()} + Voci_tipi_xml());
    CB_TIPOCAU->view()->setMinimumWidth(550);
    Riga(QStringLiteral("Tipo Documento XML"), {CB_TIPOCAU});
    for (const char *n : {"IMBALLI", "SCONTRINO", "RITENUTA", "CARD"}) {
        static const QMap<QString, QString> testi{{QStringLiteral("IMBALLI"), QStringLiteral("Imballi")},
                                                  {QStringLiteral("SCONTRINO"), QStringLiteral("Emetti scontrino")},
                                                  {QStringLiteral("RITENUTA"), QStringLiteral("Ritenuta")},
                                                  {QStringLiteral("CARD"), QStringLiteral("Gestione Card")}};
        // The name of the field follows the prefix CY_, so loading and saving get it back with
        // mid(3): CY_CARD becomes CARD. A box with a prefix of another length would address a
        // wrong field.
        const QString campo = QString::fromLatin1(n);
        m_caselle.push_back(new ui::CheckBox(testi.value(campo), this, QStringLiteral("CY_") + campo));
    }
    Riga(QString(), {m_caselle[0], m_caselle[1], m_caselle[2], m_caselle[3]});

    Pagina(QStringLiteral("Gestione usato"), QStringLiteral("TS_USATO"));
    Riga(QStringLiteral("Gestione usato"),
         {Elenco(QStringLiteral("USATO"),
                 {QString(), QStringLiteral("Permuta su nuovo o Gestione Usato"), QStringLiteral("Permuta su usato")},
                 QStringLiteral(" SU"))});
    // USATO_CAR and USATO_CARN share one lookup and differ by its second argument: false asks for
    // a causal marked "S" in USATO, true for one with that field empty.
    auto *usato_car = Intero(QStringLiteral("USATO_CAR"), 3);
    Riga(QStringLiteral("Causale carico usato"),
         {usato_car, Pulsante_ricerca(QStringLiteral("BTR_USATO_CAR"),
                                      QStringLiteral("Causale di magazzino per il carico permuta"),
                                      [this, usato_car] { Causale_permuta(usato_car, false, true); })});
    auto *usato_carn = Intero(QStringLiteral("USATO_CARN"), 3);
    Riga(QStringLiteral("Causale carico"),
         {usato_carn, Pulsante_ricerca(QStringLiteral("BTR_USATO_CARN"),
                                       QStringLiteral("Causale di magazzino per il carico permuta nuovo / usato"),
                                       [this, usato_carn] { Causale_permuta(usato_carn, true, true); })});
    auto *acquisto = Intero(QStringLiteral("CS_ACQ"), 3);
    Riga(QStringLiteral("Causale acquisto (Margine)"),
         {acquisto,
          Pulsante_ricerca(QStringLiteral("BTR_CS_ACQ"), QStringLiteral("Ricerca la causale contabile"),
                           [this, acquisto] { Causale_contabile(acquisto, true, true); }),
          Etichetta(QStringLiteral("CS_ACQ"))});

    Pagina(QStringLiteral("Aggiornamenti"), QStringLiteral("TS_AGGIORNAMENTI"));
    const QStringList aggiorna{QString(), QStringLiteral("aggiorna")};
    const struct
    {
        // Each of these lists has two entries, a blank and the active one stored as "S". Index 1
        // therefore means switched on, which is how Controlli_salvataggio reads CB_MERCI.
        const char *campo, *titolo, *voce;
    } flag[] = {{"COSTO_ULT", "Costo ultimo", "aggiorna"},         {"COSTO_MED", "Costo medio", "aggiorna"},
                {"DATA_CAR", "Data di carico", "aggiorna"},        {"DATA_SCA", "Data di scarico", "aggiorna"},
                {"FATTURATO1", "Fatturato Cliente 1", "aggiorna"}, {"FATTURATO2", "Fatturato Cliente 2", "aggiorna"},
                {"AGG_MAT", "Maturato provvigione", "aggiorna"},   {"AGG_TF", "Totale documento", "aggiorna"},
                {"MERCI", "Check codice merci", "controlla"},      {"STAMPASTA", "Statistiche", "Attiva"}};
    for (const auto &f : flag)
        Riga(QString::fromUtf8(f.titolo),
             {Elenco(QString::fromLatin1(f.campo), {QString(), QString::fromLatin1(f.voce)}, QStringLiteral(" S"))});
    // Built by hand like the XML list: codes such as "+E" are two characters long and go through
    // kCodici_schede.
    auto *qta_schede = new ui::ComboBox(this, QStringLiteral("CB_QTASCHEDE"));
    qta_schede->addItems(kSchede);
    auto *val_schede = new ui::ComboBox(this, QStringLiteral("CB_VALSCHEDE"));
    val_schede->addItems(kSchede);
    Riga(QStringLiteral("Qtà schede"), {qta_schede, new QLabel(QStringLiteral("Valore schede"), this), val_schede});
    // Seven entries against the seven characters of " +-ERUI": "- Entrata" stands at index 4 and
    // is stored as "R". Adding an entry in the middle would shift the meaning of those after it.
    Riga(QStringLiteral("Clienti deposito articoli"),
         {Elenco(QStringLiteral("AGG_PRE3"),
                 {QString(), QStringLiteral("Somma"), QStringLiteral("Sottrai"), QStringLiteral("+ Entrata"),
                  QStringLiteral("- Entrata"), QStringLiteral("+ Uscita"), QStringLiteral("- Uscita")},
                 QStringLiteral(" +-ERUI")),
          Elenco(QStringLiteral("AGG_PRE4"), {QString(), QStringLiteral("Stampa"), QStringLiteral("Richiedi")},
                 QStringLiteral(" SR"))});

    Pagina(QStringLiteral("Progressivi"), QStringLiteral("TS_PROGRESSIVI"));
    const struct
    {
        // A null valore marks a row that has only a quantity; the loop below then creates no
        // second list for it.
        const char *titolo, *quantita, *valore;
    } righe[] = {{"Carico", "CAR_QTA", "CAR_VALORE"},
                 {"Carico x costo medio", "CAR_QTA_CO", nullptr},
                 {"Ordinato fornitore", "ORDINATO", nullptr},
                 {"Scarico", "SCA_QTA", "SCA_VALORE"},
                 {"Impegnato da cliente", "IMPEGNATO", nullptr},
                 {"Giacenza attuale", "GIACENZA", nullptr},
                 {"Operazione", "ROTAZIONE", nullptr},
                 {"Giacenza iniziale", "GIACENZAIN", "VALOREIN"},
                 {"Scarico per vendita", "SCA_QTAPER", nullptr}};
    // Each row its caption, its quantity and value under their headings.
    std::vector<Riga_gruppo> progressivi;
    for (const auto &r : righe) {
        Riga_gruppo g{QString::fromLatin1(r.titolo),
                      {Elenco(QString::fromLatin1(r.quantita), kSegni, QStringLiteral(" +-"))}};
        if (r.valore)
            g.controlli.push_back(Elenco(QString::fromLatin1(r.valore), kSegni, QStringLiteral(" +-")));
        progressivi.push_back(std::move(g));
    }
    Gruppo(QString(), {QString(), QStringLiteral("QTA'"), QStringLiteral("VALORE")}, progressivi);
    // Stored only: kept as the file holds it, never shown.
    ui::ComboBox *vendite = Elenco(QStringLiteral("SCA_QTAVEN"), kSegni, QStringLiteral(" +-"));
    vendite->setVisible(false);

    Sempre_controllato(contabile);
    Sempre_controllato(acquisto);
    // Connected last on purpose. Tipo_cambiato reaches Abilita_per_tipo, which dereferences
    // buttons and edits found by name, so a signal raised while the pages were being built would
    // meet controls that do not exist yet.
    QObject::connect(CB_TIPO, &QComboBox::currentIndexChanged, this, [this] { Tipo_cambiato(); });
}

TFM_GESCAU::~TFM_GESCAU() = default;

// Returns false when the base form, the documents or a located accounting file cannot be opened.
// The order counts: the base form comes first, then the linked tables, then the settings that fill
// the lists, and the reset at the end.
bool TFM_GESCAU::formShow()
{
    // The accounting link: both files of Qel found and opened.
    const QString cartella_causali = Cerca_cartella_file(QStringLiteral("CAUSALI.DBF"));
    const QString cartella_registri = Cerca_cartella_file(QStringLiteral("REGISTRI.DBF"));
    // Missing accounting files are not an error: the window works without them and
    // Abilita_per_tipo keeps the two accounting fields closed. The flag is set before the base
    // form is shown because the reset and load steps read it.
    m_contabile = !cartella_causali.isEmpty() && !cartella_registri.isEmpty();
    if (!TFM_ANAGRAFICA::formShow())
        return false;
    // The documents the usage scan reads, in record order.
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, Documenti(), {}, tabm2, false))
        return false;
    // Once both files have been located, failing to open either of them stops the window instead
    // of falling back to working without accounting.
    if (m_contabile &&
        (!Apri_file_tabella(*m_causali, false, QStringLiteral("CAUSALI.DBF"), {}, cartella_causali, true) ||
         !Apri_file_tabella(*m_registri, false, QStringLiteral("REGISTRI.DBF"), QStringLiteral("KEYREG.NTX"),
                            cartella_registri, true)))
        return false;
    // Warehouse settings: customers' deposits and the deposit list.
    bool clienti_deposito = false, depositi = false;
    QStringList nomi{QString()}, depositi_nominati;
    // A table error here is reported but does not stop the window: it opens with the settings read
    // so far, and those not reached stay off.
    try {
        Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
        mag->GoTop();
        if (!mag->Eof()) {
            // A TAB_MAG without this field is accepted and leaves the customers' deposits off.
            // FieldNum gives a positive number only for a field that exists.
            if (mag->FieldNum("CLIDEP") > 0) {
                const QString c = mag->GetTrimString("CLIDEP").toUpper();
                clienti_deposito = c == QLatin1String("S") || c == QLatin1String("T");
            }
            depositi = mag->GetTrimString("DEPOSITI").toUpper() == QLatin1String("S");
        }
        Tabella *dep = Tabella_laterale(QStringLiteral("TAB_DEP"));
        dep->GoTop();
        // Fills one slot for each number from 1 to 32, even when a name is missing, so that the
        // list index equals the deposit number. Entry 0 of nomi is the blank one; deposit 5 is at
        // index 5 of nomi but at index 4 of depositi_nominati, which has no blank entry.
        for (int i = 1; i <= 32; ++i) {
            const std::string f = "DESC" + std::to_string(i);
            depositi_nominati << (!dep->Eof() && dep->FieldNum(f) > 0 ? dep->GetTrimString(f) : QString());
            nomi << QString::number(i) + QLatin1Char(' ') + depositi_nominati.back();
        }
        dep->Close();
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
    CB_DEPOSITO->clear();
    if (depositi) {
        CB_DEPOSITO->addItems(nomi);
        Solo_depositi_con_nome(CB_DEPOSITO, depositi_nominati);
    }
    // This list and the two below are not in kAbilitazioni, so the state given here holds when the
    // kind changes.
    CB_DEPOSITO->setEnabled(depositi);
    for (const char *n : {"CB_AGG_PRE3", "CB_AGG_PRE4"})
        findChild<QWidget *>(QLatin1String(n))->setEnabled(clienti_deposito);
    Azzera_variabili();
    return true;
}

// Letter of the selected kind, or a null character when nothing is selected. Callers must allow
// for null: in Abilita_per_tipo it closes every control of the table.
QChar TFM_GESCAU::Tipo() const
{
    const QString t = CB_TIPO->currentIndex() >= 0 ? CB_TIPO->currentText() : QString();
    return t.isEmpty() ? QChar() : t.at(0);
}

// Brings the parts that this form handles itself back to an empty record. The administrator's
// waiver and the stored posting values belong to one record, so both are dropped here. The method
// leaves m_in_cambio_tipo false, which matters to a caller that had set it.
void TFM_GESCAU::Dopo_azzeramento()
{
    m_in_cambio_tipo = true;
    CB_TIPO->setCurrentIndex(-1);
    m_in_cambio_tipo = false;
    m_verifica_spenta = false;
    m_memorizzati.clear();
    Mostra_pulsante(TB_CONFCON, true);
    Abilita_per_tipo();
}

// Completes a load with what the plain field controls cannot do: kinds, lists with unknown values,
// check boxes, descriptions and the copy of the posting fields. Abilita_per_tipo comes last
// because it needs the kind already selected.
void TFM_GESCAU::Dopo_caricamento()
{
    Tabella &t = Archivio();
    m_in_cambio_tipo = true;
    const QString tipo = t.GetTrimString("TIPO").toUpper();
    // The position of the letter in kTipi_causale is the list index. An empty or unknown letter
    // gives -1, which shows no kind.
    const int i = tipo.isEmpty() ? -1 : int(QString::fromLatin1(kTipi_causale).indexOf(tipo.at(0)));
    CB_TIPO->setCurrentIndex(i);
    m_in_cambio_tipo = false;
    // A value a list does not hold shows no item.
    for (Campo_anagrafica &c : Campi()) {
        if (c.tipo != Campo_anagrafica::Elenco || c.controllo == CB_TIPO || c.controllo == CB_DEPOSITO)
            continue;
        auto *cb = static_cast<QComboBox *>(c.controllo);
        const std::string f = c.campo.toStdString();
        // Without a code string the number is the index, so it must lie between 0 and count - 1:
        // with six entries, 5 is shown and 6 is not. With a code string an empty field is tested
        // as a blank, and it is accepted only where the string contains one.
        if (c.codifica.isEmpty()) {
            const int v = t.GetInteger(f);
            if (v < 0 || v >= cb->count())
                cb->setCurrentIndex(-1);
        } else {
            const QString v = t.GetTrimString(f).toUpper();
            if (!c.codifica.contains(v.isEmpty() ? QChar(u' ') : v.at(0)))
                cb->setCurrentIndex(-1);
        }
    }
    const QString xml = t.GetTrimString("TIPOCAU").toUpper();
    // An empty code selects the blank entry. Any other starts from no selection, and the loop sets
    // the entry whose first four characters match, so an unknown code shows nothing rather than a
    // wrong type.
    CB_TIPOCAU->setCurrentIndex(xml.isEmpty() ? 0 : -1);
    for (int n = 1; n < CB_TIPOCAU->count() && !xml.isEmpty(); ++n)
        if (CB_TIPOCAU->itemText(n).left(4) == xml)
            CB_TIPOCAU->setCurrentIndex(n);
    for (const char *n : {"QTASCHEDE", "VALSCHEDE"})
        findChild<QComboBox *>(QStringLiteral("CB_") + QLatin1String(n))
            ->setCurrentIndex(int(kCodici_schede.indexOf(t.GetTrimString(n).toUpper())));
    for (QCheckBox *c : m_caselle)
        c->setChecked(t.GetInteger(c->objectName().mid(3).toStdString()) == 1);
    // Deposits from 1 up to the last entry select their own index, and 0 selects the blank entry
    // if the list has one. Anything else, including any number while deposits are switched off and
    // the list is empty, shows no item.
    const int deposito = t.GetInteger("DEPOSITO");
    CB_DEPOSITO->setCurrentIndex(deposito >= 1 && deposito < CB_DEPOSITO->count() ? deposito
                                 : deposito == 0 && CB_DEPOSITO->count() > 0      ? 0
                                                                                  : -1);
    if (m_contabile) {
        for (const char *n : {"CS_CONTAB", "CS_ACQ"}) {
            const int numero = t.GetInteger(n);
            QString descrizione;
            // The number is a record position in CAUSALI, so it is checked against RecCount before
            // the jump. A number outside the table leaves the description empty.
            if (numero > 0 && uint32_t(numero) <= m_causali->RecCount()) {
                m_causali->Go(uint32_t(numero));
                descrizione = m_causali->GetTrimString("CA_DESCRIZ");
            }
            findChild<QLabel *>(QStringLiteral("LB_D_") + QLatin1String(n))->setText(descrizione);
        }
    }
    // With false these two refresh only their side of the window and open no list, so loading a
    // record does not interrupt the user.
    Commessa(false);
    Modello(false);
    // Takes the values from the table in the same text form that Valore_controllo gives for the
    // controls: numeric fields as whole numbers, the rest trimmed and in upper case. A stored 2
    // becomes "2" and a stored "f" becomes "F", so the comparison on save sees real changes and
    // not differences of notation.
    for (const char *c : kCampi_movimentazione) {
        const int n = t.FieldNum(c);
        m_memorizzati[QString::fromLatin1(c)] =
            n > 0 && t.FieldType(n) == 'N' ? QString::number(t.GetLong(c)) : t.GetTrimString(c).toUpper();
    }
    BTR_CODICE->setVisible(false);
    // Hiding the button also stops the F11 key, because TB_CONFCONClick checks that the button is
    // visible before it saves.
    Mostra_pulsante(TB_CONFCON, Abilita_salvataggio);
    Abilita_per_tipo();
}

// Reacts to a kind chosen by the user. A loaded record keeps its values and only has its controls
// enabled again, while a new one is also cleared.
void TFM_GESCAU::Tipo_cambiato()
{
    // Resets and loads set the list themselves (and enable afterwards).
    if (m_in_cambio_tipo || keys().suspended())
        return;
    if (!Record_caricato) {
        // A new causal starts afresh under its kind: only the description,
        // the code text and the kind survive.
        m_in_cambio_tipo = true;
        const QString descrizione = static_cast<QLineEdit *>(Primo_campo())->text();
        const QString codice = Codice()->text();
        const int tipo = CB_TIPO->currentIndex();
        Azzera_variabili();
        // Set a second time because the reset goes through Dopo_azzeramento, which clears the
        // flag. Without it, selecting the kind again below would enter this method once more and
        // wipe the description and code just put back.
        m_in_cambio_tipo = true;
        static_cast<QLineEdit *>(Primo_campo())->setText(descrizione);
        Codice()->setText(codice);
        CB_TIPO->setCurrentIndex(tipo);
        m_in_cambio_tipo = false;
    }
    Abilita_per_tipo();
}

// Applies the kind to the controls in steps that build on each other: the table first, then the
// exceptions, then the buttons that copy the final state of their field. It only enables and
// disables; a control that is closed keeps its content.
void TFM_GESCAU::Abilita_per_tipo()
{
    const QChar k = Tipo();
    const QByteArray lettera(1, k.isNull() ? '\0' : char(k.unicode()));
    auto ammesso = [&](const char *tipi) { return !k.isNull() && QByteArray(tipi).contains(lettera); };
    for (const auto &a : kAbilitazioni)
        if (QWidget *w = findChild<QWidget *>(QLatin1String(a.controllo)))
            w->setEnabled(ammesso(a.tipi));
    // Comes after the table loop, which may just have opened these two fields for the kind.
    if (!m_contabile)
        for (const char *n : {"AE_CS_CONTAB", "AE_CS_ACQ"})
            findChild<QWidget *>(QLatin1String(n))->setEnabled(false);
    // None of these kinds appears in the row of CB_CLI_FOR, so the list is closed for them and the
    // customer set here cannot be changed by the user.
    if (ammesso(kSempre_cliente))
        findChild<QComboBox *>(QStringLiteral("CB_CLI_FOR"))->setCurrentIndex(1);
    for (const auto &p : kPulsanti_causali)
        findChild<QWidget *>(QLatin1String(p.pulsante))
            ->setEnabled(findChild<QWidget *>(QLatin1String(p.controllo))->isEnabled());
    // Orders take a job from the list while its edit stays closed.
    findChild<QWidget *>(QStringLiteral("BTR_COMMESSA"))
        ->setEnabled(findChild<QWidget *>(QStringLiteral("AE_COMMESSA"))->isEnabled() || k == QLatin1Char('O'));
}

// --- side codes ----------------------------------------------------------

void TFM_GESCAU::Modello(bool apri_lista)
{
    // With true it opens the list of print forms and takes the choice; with false it only looks up
    // the description of the name already typed.
    auto *modulo = findChild<QLineEdit *>(QStringLiteral("ED_MODULO"));
    auto *etichetta = findChild<ui::DescLabel *>(QStringLiteral("LB_D_MODULO"));
    const std::vector<Colonna_elenco> colonne{
        {QStringLiteral("NOME"), QStringLiteral("Modello"), 100, 1, QStringLiteral("UPPER(\"°\")")},
        {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300, 0, {}}};
    if (apri_lista)
        Lista_laterale(QStringLiteral("MODELLI"), modulo, QStringLiteral("NOME"), QStringLiteral("DESC"), etichetta,
                       QStringLiteral("Modelli"), colonne);
    else
        Descrizione_laterale(QStringLiteral("MODELLI"), modulo, 10, QStringLiteral("DESC"), etichetta, false, {},
                             colonne);
}

// Shows the description of the job in the edit, or lets the user choose one. Leaving the list
// without a choice clears number and description. A typed number that does not exist stays in the
// edit and is marked in the label instead, so the user can correct it.
void TFM_GESCAU::Commessa(bool apri_lista)
{
    auto *commessa = findChild<QLineEdit *>(QStringLiteral("AE_COMMESSA"));
    auto *etichetta = findChild<ui::DescLabel *>(QStringLiteral("LB_D_COMMESSA"));
    const int numero = Stringa_in_intero(commessa->text());
    if (numero <= 0 && !apri_lista) {
        etichetta->clear();
        return;
    }
    QString descrizione;
    int trovato = 0;
    if (Cerca_commessa(numero, descrizione, trovato, apri_lista, Tabella_laterale(QStringLiteral("DESCCOM"))) > 0) {
        commessa->setText(Intero_o_vuoto(trovato));
        etichetta->setText(descrizione);
    } else if (apri_lista) {
        commessa->clear();
        etichetta->clear();
    } else {
        etichetta->setText(QStringLiteral("*** inesistente ***"));
    }
}

// Checks an accounting causal against its own flags and against the type of its VAT register. The
// three output pointers may be null, and they are filled only after all checks have passed, so
// callers should use them only when the result is true.
bool TFM_GESCAU::Causale_contabile_valida(int numero, bool acquisto, QString *descrizione, int *contatore,
                                          QString *sezionale)
{
    if (!m_contabile || numero < 1)
        return false;
    Tabella &c = *m_causali;
    Tabella &r = *m_registri;
    try {
        // Refreshed before RecCount is read, so that the upper limit for the record number is
        // current.
        c.Refresh();
        if (uint32_t(numero) > c.RecCount())
            return false;
        c.Go(uint32_t(numero));
        if (c.Eof() || c.IsDeleted())
            return false;
        const int pagiva = c.GetInteger("CA_PAGIVA");
        const int regiva = c.GetInteger("CA_REGIVA");
        const int usato = c.GetInteger("CA_USATO");
        // With CA_REGIVA 4, CA_PAGIVA 1 and CA_USATO 0 a causal is accepted for sales and refused
        // for purchase, which wants CA_PAGIVA 0 and CA_USATO 1. Both sides need a register number
        // above 0.
        const bool ammessa = acquisto ? pagiva == 0 && regiva > 0 && usato == 1
                                      : regiva > 0 && ((pagiva == 1 && usato == 0) || (pagiva == 0 && usato == 2));
        if (!ammessa)
            return false;
        r.Refresh();
        r.SetOrder(1);
        // The second test makes sure that the record reached really has the wanted number before
        // its type is trusted.
        if (!r.Seek(QString::number(regiva)) || r.GetLong("REGISTRO") != regiva)
            return false;
        // The kind is read from the list on screen, not from the record, so the same number can be
        // valid under one kind and refused under another.
        if (!Registro_adatto(Tipo(), r.GetInteger("TIPO"), acquisto))
            return false;
        if (descrizione)
            *descrizione = c.GetTrimString("CA_DESCRIZ");
        if (contatore)
            *contatore = r.GetInteger("NUMERO");
        if (sezionale)
            *sezionale = r.GetTrimString("SEZIONALE").toUpper();
    } catch (const TableError &e) {
        Errore_tabella(c, e);
        return false;
    }
    return true;
}

// Serves both typed numbers and the lookup button. A valid typed number is applied at once; an
// invalid one falls through to the list, whose choice is checked again. If nothing valid comes
// out, the field and all that depends on it are cleared.
void TFM_GESCAU::Causale_contabile(QLineEdit *codice, bool acquisto, bool apri_lista)
{
    if (!m_contabile)
        return;
    // The label is found from the edit's name: AE_CS_ACQ without its first three characters gives
    // LB_D_CS_ACQ.
    auto *etichetta = findChild<ui::DescLabel *>(QStringLiteral("LB_D_") + codice->objectName().mid(3));
    // Checks and fills in one step, touching the controls only when the number is valid. For sales
    // it also copies the counter and the section of the register, so these two always belong to
    // the causal shown beside them.
    auto applica = [&](int numero) {
        QString descrizione, sezionale;
        int contatore = 0;
        if (!Causale_contabile_valida(numero, acquisto, &descrizione, &contatore, &sezionale))
            return false;
        codice->setText(Intero_o_vuoto(numero));
        etichetta->setText(descrizione);
        if (!acquisto) {
            findChild<QLineEdit *>(QStringLiteral("AE_CONTA_DC"))->setText(Intero_o_vuoto(contatore));
            findChild<QLineEdit *>(QStringLiteral("ED_SEZIONALE"))->setText(sezionale);
        }
        return true;
    };
    const int numero = Stringa_in_intero(codice->text());
    if (!apri_lista) {
        // An empty field is allowed and does not bring up the list.
        if (numero <= 0) {
            etichetta->clear();
            return;
        }
        if (applica(numero))
            return;
    }
    Tabella &c = *m_causali;
    const QString filtro = Filtro_contabile(Tipo(), acquisto);
    int scelta = 0;
    try {
        c.Refresh();
        if (!filtro.isEmpty())
            c.Query(filtro);
        c.GoTop();
        if (Apri_lista(c, {.titolo = QStringLiteral("Causali Contabili"),
                           .colonne = {{.campo = QStringLiteral("RECORD"),
                                        .didascalia = QStringLiteral("Codice"),
                                        .larghezza = 70,
                                        .ordine = -1},
                                       {.campo = QStringLiteral("CA_DESCRIZ"),
                                        .didascalia = QStringLiteral("Descrizione"),
                                        .larghezza = 300}},
                           .filtro_seek = filtro,
                           .filtro_sql = QString(filtro)
                                             .replace(QLatin1String(".AND."), QLatin1String("AND"))
                                             .replace(QLatin1String(".OR."), QLatin1String("OR"))}) &&
            !c.Eof())
            scelta = int(c.RecNo());
        // Removes the filter from the shared table; otherwise later accesses by record number
        // would still work on the filtered set.
        c.Query(QString());
    } catch (const TableError &e) {
        Errore_tabella(c, e);
    }
    // The filter knows nothing of the registers, so a causal taken from the list can still fail
    // here, and only then does the user get the message.
    if (scelta > 0 && applica(scelta))
        return;
    if (scelta > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale contabile non valida per il tipo documento."));
    // Reached when nothing was chosen or the choice was refused. The counter and section go too,
    // because they were derived from the accounting causal.
    codice->clear();
    etichetta->clear();
    if (!acquisto) {
        findChild<QLineEdit *>(QStringLiteral("AE_CONTA_DC"))->clear();
        findChild<QLineEdit *>(QStringLiteral("ED_SEZIONALE"))->clear();
    }
}

// Checks a trade-in causal, which is another record of the very table being edited. The cursor is
// therefore moved away and brought back to Record_corrente; a value of 0 means that there is no
// record to return to.
bool TFM_GESCAU::Causale_permuta_valida(int numero, bool nuovo_usato)
{
    Tabella &t = Archivio();
    const uint32_t torna = Record_corrente;
    bool valida = false;
    try {
        t.Refresh();
        if (numero >= 1 && uint32_t(numero) <= t.RecCount()) {
            t.Go(uint32_t(numero));
            const QString usato = t.GetTrimString("USATO").toUpper();
            const QString sel = t.GetTrimString("SELARTICO").toUpper();
            // All of these must hold: not deleted, kind C, supplier, and codes of type E or M.
            // Then either USATO suits the case or the causal has no accounting number. With USATO
            // "S" and CS_CONTAB 7 it is valid for false and invalid for true.
            valida = !t.IsDeleted() && t.GetTrimString("TIPO").toUpper() == QLatin1String("C") &&
                     t.GetTrimString("CLI_FOR").toUpper() == QLatin1String("F") &&
                     (sel == QLatin1String("E") || sel == QLatin1String("M")) &&
                     ((nuovo_usato ? usato.isEmpty() : usato == QLatin1String("S")) || t.GetLong("CS_CONTAB") == 0);
        }
        if (torna > 0)
            t.Go(torna);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
    return valida;
}

void TFM_GESCAU::Causale_permuta(QLineEdit *codice, bool nuovo_usato, bool apri_lista)
{
    const int numero = Stringa_in_intero(codice->text());
    // When the user merely leaves the field, an empty or valid number ends here. Only an
    // unsuitable number goes on to the list.
    if (!apri_lista && (numero <= 0 || Causale_permuta_valida(numero, nuovo_usato)))
        return;
    Tabella &t = Archivio();
    const uint32_t torna = Record_corrente;
    int scelta = 0;
    try {
        t.Refresh();
        t.Query(Filtro_permuta(nuovo_usato));
        t.GoTop();
        if (Apri_lista(t, {.titolo = QStringLiteral("Causali"),
                           .colonne = {{.campo = QStringLiteral("RECORD"),
                                        .didascalia = QStringLiteral("Codice"),
                                        .larghezza = 70,
                                        .ordine = -1},
                                       {.campo = QStringLiteral("DESC"),
                                        .didascalia = QStringLiteral("Descrizione"),
                                        .larghezza = 300}}}) &&
            !t.Eof() && !t.GetTrimString("DESC").isEmpty())
            scelta = int(t.RecNo());
        // The filter goes before the return to the current record, since that record need not
        // satisfy it.
        t.Query(QString());
        if (torna > 0)
            t.Go(torna);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
    // With no choice scelta is still 0, so a refused number does not remain in the field.
    codice->setText(Intero_o_vuoto(scelta));
}

// Sends each field that is left to its own check, by object name. A renamed control would match no
// branch and its check would silently stop running.
void TFM_GESCAU::Uscita_campo(QWidget *w)
{
    const QString n = w->objectName();
    if (n == QLatin1String("AE_CS_CONTAB"))
        Causale_contabile(static_cast<QLineEdit *>(w), false, false);
    else if (n == QLatin1String("AE_CS_ACQ"))
        Causale_contabile(static_cast<QLineEdit *>(w), true, false);
    else if (n == QLatin1String("AE_USATO_CAR"))
        Causale_permuta(static_cast<QLineEdit *>(w), false, false);
    else if (n == QLatin1String("AE_USATO_CARN"))
        Causale_permuta(static_cast<QLineEdit *>(w), true, false);
    else if (n == QLatin1String("ED_MODULO")) {
        // An empty print form is allowed and only clears its description, while an unknown name
        // opens the list.
        const bool vuoto = static_cast<QLineEdit *>(w)->text().trimmed().isEmpty();
        auto *etichetta = findChild<ui::DescLabel *>(QStringLiteral("LB_D_MODULO"));
        if (vuoto)
            etichetta->clear();
        else if (!Descrizione_laterale(QStringLiteral("MODELLI"), static_cast<QLineEdit *>(w), 10,
                                       QStringLiteral("DESC"), etichetta, false, {},
                                       {{QStringLiteral("NOME"), {}, 0, 0, {}}}))
            Modello(true);
    } else if (n == QLatin1String("AE_COMMESSA")) {
        Commessa(false);
    }
}

bool TFM_GESCAU::Tasto(QWidget * /*w*/, QKeyEvent *e)
{
    // The keypad flag is ignored, but F11 together with Shift, Ctrl or Alt is not taken. The key
    // counts as handled even when the save is refused.
    if (e->key() == Qt::Key_F11 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        TB_CONFCONClick();
        return true;
    }
    return false;
}

// --- save and delete -------------------------------------------------------

QString TFM_GESCAU::Valore_controllo(const QString &campo) const
{
    // The only posting field shown as a check box. It gives "1" or "0", the same text that the
    // stored number yields.
    if (campo == QLatin1String("RITENUTA"))
        return findChild<QCheckBox *>(QStringLiteral("CY_RITENUTA"))->isChecked() ? QStringLiteral("1")
                                                                                  : QStringLiteral("0");
    // The cast is there because Campo is called on a non-const object; the control is only read.
    auto *self = const_cast<TFM_GESCAU *>(this);
    const Campo_anagrafica *c = self->Campo(campo);
    if (!c)
        return {};
    if (c->tipo == Campo_anagrafica::Elenco) {
        const int i = static_cast<QComboBox *>(c->controllo)->currentIndex();
        // No selection counts as 0, the text of an empty numeric field.
        if (c->codifica.isEmpty())
            return QString::number(std::max(0, i));
        // Turns the index into its stored letter: GIACENZA on "Sottrai" is index 2 of " +-" and
        // gives "-". The blank is trimmed to an empty text, which matches a trimmed empty field.
        return i >= 0 && i < c->codifica.size() ? QString(c->codifica.at(i)).trimmed() : QString();
    }
    // Among the posting fields only USATO_CAR, USATO_CARN and CS_ACQ get here. Converting to a
    // number and back makes the text comparable with the stored value.
    return QString::number(Stringa_in_intero(static_cast<QLineEdit *>(c->controllo)->text()));
}

// The pointers do not own the tables, so they are valid only while m_documenti holds them.
std::vector<Tabella *> TFM_GESCAU::Documenti() const
{
    std::vector<Tabella *> d;
    for (const auto &t : m_documenti)
        d.push_back(t.get());
    return d;
}

// Scans the documents for the current causal and tells whether it may be changed or deleted. It
// can take minutes, so callers should run their cheap checks first.
bool TFM_GESCAU::Uso_ammesso(bool eliminazione)
{
    const QString stato = eliminazione ? kEliminazione : kVerifica;
    Uso_causale uso;
    {
        // The inner block ends the long operation before the outcome is shown, so the message does
        // not appear while the progress display is still active.
        ui::LongOperation operazione(QStringLiteral(" Causali "), SB_INFO);
        operazione.setQuestion(QStringLiteral("Vuoi uscire ?"));
        operazione.setStatus(stato);
        operazione.setProgressBar(PB_VERIFICA);
        uso = Cerca_uso_causale(
            int(Record_corrente),
            [&](uint64_t letti, uint64_t totale) {
                operazione.setProgress(int(letti), int(totale));
                // The result of step goes back to the scan, giving it the chance to stop when the
                // user wants to leave.
                return operazione.step();
            },
            Documenti());
    }
    // Bar and status line are restored before the outcome is examined, so this happens on every
    // path.
    PB_VERIFICA->setValue(0);
    Mostra_stato(Testo_stato(QStringLiteral(" Modifica")));
    switch (uso.esito) {
    case Esito_uso_causale::Libera:
        return true;
    case Esito_uso_causale::Usata:
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa causale è stata utilizzata nello sviluppo ") +
                         uso.documenti +
                         (eliminazione ? QStringLiteral(".\nImpossibile eliminarla.")
                                       : QStringLiteral(".\nImpossibile modificarla.")));
        return false;
    // A scan that was broken off or failed has not shown that the causal is free, so the change is
    // refused just as for a used one.
    case Esito_uso_causale::Abbandonata:
    case Esito_uso_causale::Errore:
        return false;
    }
    return false;
}

// Runs the checks from cheap to costly: those of the base form, then the rules on the values on
// screen, and finally the scan of the documents.
bool TFM_GESCAU::Controlli_salvataggio(bool nuovo)
{
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo))
        return false;
    // First character of the selected entry, so "E - Emesso da fatturare" gives E; a blank entry
    // or no selection gives a null character.
    auto voce = [this](const char *nome) {
        auto *c = findChild<QComboBox *>(QLatin1String(nome));
        const QString t = c->currentIndex() >= 0 ? c->currentText() : QString();
        return t.isEmpty() ? QChar() : t.at(0);
    };
    Dati_causale d;
    d.descrizione = static_cast<QLineEdit *>(Primo_campo())->text();
    d.tipo = Tipo();
    d.tipo_xml = CB_TIPOCAU->currentText().left(4).trimmed();
    d.contatore = Stringa_in_intero(findChild<QLineEdit *>(QStringLiteral("AE_CONTA_DC"))->text());
    d.causale_contabile = Stringa_in_intero(findChild<QLineEdit *>(QStringLiteral("AE_CS_CONTAB"))->text());
    d.controllo_merci = findChild<QComboBox *>(QStringLiteral("CB_MERCI"))->currentIndex() == 1;
    d.ritenuta = findChild<QCheckBox *>(QStringLiteral("CY_RITENUTA"))->isChecked();
    d.imballi = findChild<QCheckBox *>(QStringLiteral("CY_IMBALLI"))->isChecked();
    d.scontrino = findChild<QCheckBox *>(QStringLiteral("CY_SCONTRINO"))->isChecked();
    d.card = findChild<QCheckBox *>(QStringLiteral("CY_CARD"))->isChecked();
    const int cf = findChild<QComboBox *>(QStringLiteral("CB_CLI_FOR"))->currentIndex();
    d.cli_for = cf == 1 ? QLatin1Char('C') : cf == 2 ? QLatin1Char('F') : QChar();
    d.tipo_ddt = voce("CB_BOLLA_DAFT");
    d.contatore_ddt = std::max(0, findChild<QComboBox *>(QStringLiteral("CB_CONTA_BL"))->currentIndex());
    const int g = findChild<QComboBox *>(QStringLiteral("CB_GIACENZA"))->currentIndex();
    d.giacenza = g == 1 ? QLatin1Char('+') : g == 2 ? QLatin1Char('-') : QChar();
    const Esito_regola e = Controllo_causale(d);
    if (!e.ok()) {
        Mostra_messaggio(e.messaggio);
        if (QWidget *w = findChild<QWidget *>(e.controllo)) {
            // The control may sit on a page that is not shown, where focus would be invisible. The
            // page that contains it is brought forward first.
            if (Pagine())
                for (int p = 0; p < Pagine_widget()->count(); ++p)
                    if (Pagine_widget()->widget(p)->isAncestorOf(w))
                        Pagine_widget()->setCurrentIndex(p);
            w->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    // 13. A used causal keeps its posting fields.
    if (!nuovo && !m_verifica_spenta) {
        bool cambiata = false;
        // Compares the controls with the values copied at load time, not with the table again, so
        // what counts is what the user changed.
        for (const char *c : kCampi_movimentazione)
            cambiata |= Valore_controllo(QString::fromLatin1(c)) != m_memorizzati.value(QString::fromLatin1(c));
        // The scan runs only if a posting field differs; editing just the description or the print
        // form saves without it.
        if (cambiata && !Uso_ammesso(false))
            return false;
    }
    return true;
}

// Writes the fields whose controls are handled by hand in this form, the counterpart of the
// reading done in Dopo_caricamento. A field added there must be added here as well.
void TFM_GESCAU::Scrivi_altri_campi(bool /*nuovo*/)
{
    Tabella &t = Archivio();
    t.Replace("TIPOCAU", R_CHAR, CB_TIPOCAU->currentText().left(4).trimmed());
    // No selection in this list is stored as "A", the first entry, so the record does not keep an
    // empty value.
    if (findChild<QComboBox *>(QStringLiteral("CB_SELARTICO"))->currentIndex() < 0)
        t.Replace("SELARTICO", R_CHAR, QStringLiteral("A"));
    // QList::value returns an empty text for index -1, so a list without a selection is stored as
    // blank.
    for (const char *n : {"QTASCHEDE", "VALSCHEDE"})
        t.Replace(
            n, R_CHAR,
            kCodici_schede.value(findChild<QComboBox *>(QStringLiteral("CB_") + QLatin1String(n))->currentIndex()));
    for (QCheckBox *c : m_caselle)
        t.Replace(c->objectName().mid(3).toStdString(), R_INTEGER, c->isChecked() ? 1.0 : 0.0);
    // Only 1 to 32, the slots read in formShow, are stored as they are. The blank entry and no
    // selection both become 0.
    const int deposito = CB_DEPOSITO->currentIndex();
    t.Replace("DEPOSITO", R_INTEGER, double(deposito >= 1 && deposito <= 32 ? deposito : 0));
}

bool TFM_GESCAU::Dopo_la_scrittura(bool /*nuovo*/)
{
    // Remembers the record just written; TB_CONFCONClick needs it to load the same causal again.
    m_salvato = Archivio().RecNo();
    return true;
}

// Saves and then stays on the same causal. It returns false only if nothing was saved; when the
// reload fails the error is shown but the result is true, because the data are already written.
bool TFM_GESCAU::TB_CONFCONClick()
{
    // Cleared first, so that a number left by an earlier save is not mistaken for the result of
    // this one. It is still 0 if the write was not reached.
    m_salvato = 0;
    if (!Pulsante_visibile(TB_CONFCON) || !TB_CONFClick() || m_salvato == 0)
        return false;
    try {
        Archivio().Refresh();
        Archivio().Go(m_salvato);
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
        return true;
    }
    // Reloading also renews the copy of the posting fields, so the next save is compared with what
    // has just been stored.
    Carica_variabili();
    Mostra_messaggio(QStringLiteral("Dati Salvati."));
    return true;
}

// Goes straight to the scan without looking at m_verifica_spenta: the administrator's waiver
// covers changes, not deletes.
bool TFM_GESCAU::Eliminazione_ammessa()
{
    return Uso_ammesso(true);
}

void TFM_GESCAU::IM_VERIFICAClick()
{
    // Once the check is off there is nothing more to ask. This method only switches it off;
    // Dopo_azzeramento switches it on again.
    if (m_verifica_spenta)
        return;
    // Posting fields of a used causal decide how the documents already
    // posted are reversed: only the administrator may change them.
    if (Richiesta_password_amministratore(QStringLiteral(" Causali "),
                                          QStringLiteral("ATTENZIONE !\n\nDisattivazione della verifica di utilizzo "
                                                         "della causale nei documenti."),
                                          PSW_AMMINISTRATORE, {}))
        m_verifica_spenta = true;
}

// --- print -----------------------------------------------------------------

bool TFM_GESCAU::Righe_stampa(std::vector<QStringList> &righe)
{
    Tabella &t = Archivio();
    // The active index is remembered because the archive is shared with the window. Order 0 lists
    // the causals by record, and so by code, and the former index is set again after the loop.
    const int ordine = t.IndexOrd();
    t.SetOrder(0);
    t.Refresh();
    auto numero = [&t](const char *f) { return Intero_o_vuoto(t.GetLong(f)); };
    // Each row follows the headings in Descrizione_causali: the seventh value, CS_CONTAB, comes
    // under "Caus. Cont.". With an empty table no row is added and the result is still true.
    for (t.GoTop(); !t.Eof(); t.Skip(1))
        righe.push_back({numero("CODICE"), t.GetTrimString("DESC"), t.GetTrimString("TIPO"), t.GetTrimString("CLI_FOR"),
                         t.GetTrimString("BOLLA_DAFT"), numero("CONTA_BL"), numero("CS_CONTAB"), numero("CONTA_DC"),
                         numero("COMMESSA"), t.GetTrimString("USATO"), t.GetTrimString("SELARTICO"),
                         t.GetTrimString("AGG_TF")});
    t.SetOrder(ordine);
    return true;
}

} // namespace vorn
