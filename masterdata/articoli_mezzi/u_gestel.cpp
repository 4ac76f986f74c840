/*
 * Edits the frame archive MEZZITEL, where a record is one frame (TELAIO) under one model (CODICE).
 * The constructor builds three pages, the frame data, the consignment mandate and the movement
 * history, and the other methods react to a reset, a load, a field exit or a button. Choosing a
 * model copies its data from MEZZI into the frame, and choosing a customer fills in the owner.
 * Remembered values (m_prezzi, m_mezzo, m_proprietario) tell a real change from a mere pass
 * through a field, so whatever fills the controls must bring them up to date too. Saving checks
 * the model and frame pair twice, the second time under a lock. The history is worked out on
 * request into the work table _STOTEL, which has to be open before the first reset.
 */
#include "masterdata/articoli_mezzi/u_gestel.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/storia_telaio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/work_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>

#include <array>
#include <memory>
#include <utility>

namespace vorn {

TFM_GESTEL *FM_GESTEL = nullptr;

namespace {

// What the base form needs to know about this archive: the table, its search field and the texts
// it shows. The side tables that the methods below ask of Tabella_laterale are all named in this
// list.
Descrizione_scheda Descrizione_telai()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESTEL");
    d.titolo = QStringLiteral("Gestione Telai");
    d.tabella = QStringLiteral("MEZZITEL");
    d.altre_tabelle = {QStringLiteral("CAUSAMAG"), QStringLiteral("CLIENTI"), QStringLiteral("FATMOV"),
                       QStringLiteral("FORNITOR"), QStringLiteral("MEZZI"),   QStringLiteral("PIACON"),
                       QStringLiteral("TAB_DEP"),  QStringLiteral("TAB_IVA"), QStringLiteral("TAB_MAG")};
    d.opzioni = QStringLiteral("EKMSTU");
    d.campo_codice = QStringLiteral("TELAIO");
    d.nome_ricerca = QStringLiteral("BTR_TELAIO");
    // The same 20 characters as the ED_TELAIO control and the padding in Chiave; the three have to
    // change together or the seeks stop matching.
    d.larghezza_codice = 20;
    d.campo_descrizione = QStringLiteral("DESC");
    d.senza_codice = QStringLiteral("ATTENZIONE ! Inserire il Telaio");
    d.bloccato = QStringLiteral(" Telaio bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Telai vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Telaio/Mezzo già presente in archivio. Impossibile confermare");
    d.elimina = QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare il Telaio ?");
    d.titolo_elimina = QStringLiteral(" Gestione Telaio ");
    // Eliminazione_ammessa therefore looks for movements before the user is asked to confirm the
    // deletion.
    d.verifica_prima_della_domanda = true;
    return d;
}

// A titled box of one line: its headings over its controls.
QGroupBox *Riquadro_telaio(QWidget *genitore, const QString &titolo, const QStringList &intestazioni,
                           std::initializer_list<QWidget *> controlli)
{
    // Headings and controls are matched by position: heading 0 sits over control 0, and so on. A
    // control beyond the last heading simply has none above it, as happens with Image18 in the
    // "Tipologia" box.
    auto *box = new QGroupBox(titolo, genitore);
    auto *g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 4);
    g->setVerticalSpacing(1);
    for (qsizetype i = 0; i < intestazioni.size(); ++i)
        g->addWidget(new QLabel(intestazioni[i], box), 0, int(i), Qt::AlignCenter);
    int c = 0;
    for (QWidget *w : controlli) {
        // The controls arrive as children of the form; the box takes them over, and findChild on
        // the form still reaches them because it searches the whole tree.
        w->setParent(box);
        g->addWidget(w, 1, c++);
    }
    return box;
}

// Turns a typed code into one part of an index key: trimmed, upper case, and exactly 20
// characters, padded or cut. The text "ab12" becomes "AB12" and 16 spaces. The fixed width is what
// lets model and frame be joined in a single key: unpadded, "AB" + "C1" and "ABC" + "1" would be
// the same text.
QString Chiave(const QString &testo)
{
    return testo.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
}

// Object names of the controls that F9 hands to Salva_e_mantieni to keep for the next frame. What
// belongs to a single vehicle, such as frame number, plate, engine number and kilometres, is not
// in the list. The entries are plain text, so renaming a control means changing its name here as
// well.
const QStringList kMantenutiTelai{
    QStringLiteral("ED_DESC"),       QStringLiteral("ED_CODICE"),     QStringLiteral("AE_PREZZO"),
    QStringLiteral("AE_PREZZOLOR"),  QStringLiteral("AE_COSTO"),      QStringLiteral("AE_COSTOALT"),
    QStringLiteral("ED_ALIQUOTA"),   QStringLiteral("AE_MMCC_RICAV"), QStringLiteral("AE_SSSS_RICAV"),
    QStringLiteral("CB_USATO"),      QStringLiteral("CB_CVEND"),      QStringLiteral("CB_CESPO"),
    QStringLiteral("ED_MODELLO"),    QStringLiteral("ED_COLORE"),     QStringLiteral("ED_MARCA"),
    QStringLiteral("AE_CILINDRATA"), QStringLiteral("AE_ANNO"),       QStringLiteral("LB_D_MCSSRICAV"),
    QStringLiteral("LB_D_ALIQUOTA"), QStringLiteral("AE_MMCC_FOR"),   QStringLiteral("AE_SSSS_FOR"),
    QStringLiteral("LB_D_MCSSFOR")};

} // namespace

// Controls are created with the name of their field, and the helper adds a prefix: ED_ for text,
// AE_ for numbers, ME_ for dates, CB_ for lists. Dati_mezzo and Proprietario later find them by
// that composed name, so a field created with another helper would no longer be found there.
TFM_GESTEL::TFM_GESTEL(QWidget *owner)
    : Anagrafica_mezzi(owner, Descrizione_telai(), true, kFiltro_iva_telai, kFiltro_iva_telai_sql),
      m_storia(std::make_shared<Tabella>(QStringLiteral("_STOTEL")))
{
    TB_CONART = new ui::ToolButton(QStringLiteral(" F9 Salva e lascia"), this, QStringLiteral("TB_CONART"));
    QObject::connect(TB_CONART, &QToolButton::clicked, this, [this] { TB_CONARTClick(); });
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    TB_PULIZIA->setText(QStringLiteral(" F4 Nuovo"));
    TB_STORIA = new ui::ToolButton(QStringLiteral(" Storia"), this, QStringLiteral("TB_STORIA"));
    TB_STORIA->setToolTip(QStringLiteral("Ricerca la movimentazione del telaio"));
    QObject::connect(TB_STORIA, &QToolButton::clicked, this, [this] { TB_STORIAClick(); });
    TB_COSTO = new ui::ToolButton(QStringLiteral(" Costo"), this, QStringLiteral("TB_COSTO"));
    TB_COSTO->setToolTip(QStringLiteral("Calcolo del Costo compresivo dell'eventuale\n"
                                        "lavorazione dalle Schede di Officina come Telai Interni."));
    QObject::connect(TB_COSTO, &QToolButton::clicked, this, [this] { TB_COSTOClick(); });

    Pagina(QStringLiteral("Modelli"), QStringLiteral("TS_MODELLI"));
    ED_TELAIO = Testo(QStringLiteral("TELAIO"), 20, true);
    ED_DESC = Testo(QStringLiteral("DESC"), 90);
    Imposta_codice(ED_TELAIO, ED_DESC);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca il telaio"));
    TB_STAMPA = new ui::ToolButton(QStringLiteral(" Stampa"), this, QStringLiteral("TB_STAMPA"));
    TB_STAMPA->setToolTip(QStringLiteral("Esegue la stampa dei modelli"));
    // A click opens the menu straight away; the printing starts from the menu entry, not from the
    // button.
    TB_STAMPA->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(TB_STAMPA);
    QAction *conferimento = menu->addAction(QStringLiteral("Conferimento di Incarico"));
    conferimento->setObjectName(QStringLiteral("CONFERIMENTO"));
    // StampaClick compares this text and ignores any other, so a new menu entry also needs its own
    // case there.
    QObject::connect(conferimento, &QAction::triggered, this, [this] { StampaClick(QStringLiteral("CONFERIMENTO")); });
    TB_STAMPA->setMenu(menu);
    IMG_CODICE = new ui::ToolButton(QStringLiteral("*"), this, QStringLiteral("IMG_CODICE"));
    QObject::connect(IMG_CODICE, &QToolButton::clicked, this, [this] { IMG_CODICEClick(); });
    IMG_DESC = new ui::ToolButton(QStringLiteral("*"), this, QStringLiteral("IMG_DESC"));
    QObject::connect(IMG_DESC, &QToolButton::clicked, this, [this] { IMG_DESCClick(); });
    Riga(QStringLiteral("Telaio"), {ED_TELAIO, BTR_CODICE, IMG_CODICE, TB_CONART, TB_STORIA, TB_COSTO, TB_STAMPA});
    Riga(QStringLiteral("Descrizione"), {ED_DESC, IMG_DESC});
    ED_CODICE = Testo(QStringLiteral("CODICE"), 20, true);
    // The model is half of the record's key, so it can be chosen for a new frame but not changed
    // on a stored one; Dopo_caricamento makes the control read-only for the same reason.
    Campo(QStringLiteral("CODICE"))->solo_nuovo = true;
    Riga(QStringLiteral("Mezzo"),
         {ED_CODICE, Pulsante_ricerca(QStringLiteral("BTR_CODICE"), QStringLiteral("Ricerca il modello"), [this] {
              // The list leaves MEZZI on the chosen model, and Dati_mezzo reads from that
              // position. With nothing chosen r is 0 or less, and Dati_mezzo empties the model
              // code together with the data that came from it.
              Tabella *m = Tabella_laterale(QStringLiteral("MEZZI"));
              const int r =
                  Apri_lista_mezzi(*m, Tabella_laterale(QStringLiteral("FORNITOR")), ED_CODICE->text(), 1, true, true);
              if (r > 0)
                  ED_CODICE->setText(m->GetTrimString("CODICE").toUpper());
              Dati_mezzo(r <= 0);
          })});
    Riga(QStringLiteral("Note"), {Testo(QStringLiteral("NOTE"), 100)});
    Campo_ricavi();
    // Created empty: Dopo_azzeramento fills it, since the deposit names are read again at every
    // reset.
    CB_DEPOSITO = Elenco(QStringLiteral("DEPOSITO"), {});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    Campo_iva();
    m_mmcc_for = Intero(QStringLiteral("MMCC_FOR"), 4);
    m_ssss_for = Intero(QStringLiteral("SSSS_FOR"), 4);
    m_d_for = Etichetta(QStringLiteral("MCSSFOR"));
    Riga(QStringLiteral("Fornitore"),
         {m_mmcc_for, m_ssss_for,
          Pulsante_ricerca(QStringLiteral("BTR_MCSSFOR"), QStringLiteral("Ricerca il fornitore"),
                           [this] { Lista_fornitori(m_mmcc_for, m_ssss_for, m_d_for); }),
          m_d_for});
    AE_PREZZO = Numero(QStringLiteral("PREZZO"), 2, 15, true);
    AE_PREZZOLOR = Numero(QStringLiteral("PREZZOLOR"), 2, 15, true);
    Riga(QString(),
         {Riquadro_telaio(this, QString(),
                          {QStringLiteral("Impegnato da contratto"), QStringLiteral("Impegnato da ordine"),
                           QStringLiteral("GIACENZA")},
                          {Numero(QStringLiteral("IMPECONTR"), 3, 9, true),
                           Numero(QStringLiteral("IMPEGNATO"), 3, 9, true),
                           Numero(QStringLiteral("GIACENZA"), 3, 9, true)}),
          Riquadro_telaio(this, QStringLiteral(" Prezzo di Listino  (al netto di spese) "),
                          {QStringLiteral("Iva esclusa"), QStringLiteral("Iva inclusa")}, {AE_PREZZO, AE_PREZZOLOR})});
    Riga(QStringLiteral("Carichi (qtà / valore / data)"),
         {Numero(QStringLiteral("PRO_CAR_QU"), 3, 9, true), Numero(QStringLiteral("PRO_CAR_VA"), 2, 15, true),
          Data(QStringLiteral("DATA_U_CAR"))});
    Riga(QStringLiteral("Scarichi (qtà / valore / data)"),
         {Numero(QStringLiteral("PRO_SCA_QU"), 3, 9, true), Numero(QStringLiteral("PRO_SCA_VA"), 2, 15, true),
          Data(QStringLiteral("DATA_U_SCA"))});
    Riga(QStringLiteral("Iniziale (qtà / valore)"),
         {Numero(QStringLiteral("GIACENZA_I"), 3, 9, true), Numero(QStringLiteral("VALORE_I"), 2, 15, true)});
    AE_COSTO = Numero(QStringLiteral("COSTO"), 2, 15);
    AE_COSTOALT = Numero(QStringLiteral("COSTOALT"), 2, 15);
    const QStringList no_si{QStringLiteral("No"), QStringLiteral("Si")};
    Image18 = new ui::ToolButton(QStringLiteral("..."), this, QStringLiteral("Image18"));
    Image18->setToolTip(QStringLiteral("Modello del Conferimento di Incarico"));
    QObject::connect(Image18, &QToolButton::clicked, this, [this] { Image18Click(); });
    Riga(QString(),
         {Riquadro_telaio(this, QStringLiteral(" Costi "), {QStringLiteral("Ultimo"), QStringLiteral("Altro")},
                          {AE_COSTO, AE_COSTOALT}),
          Riquadro_telaio(this, QStringLiteral(" Tipologia "),
                          {QStringLiteral("Usato"), QStringLiteral("Km zero"), QStringLiteral("C/Esposizione"),
                           QStringLiteral("C/Vendita")},
                          {Elenco(QStringLiteral("USATO"), no_si), Elenco(QStringLiteral("KMZERO"), no_si),
                           Elenco(QStringLiteral("CESPO"), no_si), Elenco(QStringLiteral("CVEND"), no_si), Image18})});
    Riga(QStringLiteral("Cilindrata / Colore / Modello / Anno prod."),
         {Intero(QStringLiteral("CILINDRATA"), 4), Testo(QStringLiteral("COLORE"), 10),
          Testo(QStringLiteral("MODELLO"), 15), Intero(QStringLiteral("ANNO"), 4)});
    Riga(QStringLiteral("Marca / Targa / Km / Motore"),
         {Testo(QStringLiteral("MARCA"), 15), Testo(QStringLiteral("TARGA"), 10, true), Intero(QStringLiteral("KM"), 6),
          Testo(QStringLiteral("MOTORE"), 20, true)});

    m_pagina_incarico = Pagina(QStringLiteral("Conferimento di incarico"), QStringLiteral("TS_INCARICO"));
    m_mmcc_cli = Intero(QStringLiteral("MMCC"), 4);
    m_ssss_cli = Intero(QStringLiteral("SSSS"), 4);
    Riga(QStringLiteral("Cliente"),
         {m_mmcc_cli, m_ssss_cli,
          Pulsante_ricerca(QStringLiteral("BTR_CLIENTE"), QStringLiteral("Ricerca il Cliente"),
                           [this] { Proprietario(true); })});
    Riga(QStringLiteral("Proprietario"), {Testo(QStringLiteral("PROPRIETA"), 30)});
    Riga(QStringLiteral("Indirizzo"), {Testo(QStringLiteral("INDIRIZZO"), 30)});
    Riga(QStringLiteral("Località / Cap / Prov."),
         {Testo(QStringLiteral("LOCALITA"), 25), Testo(QStringLiteral("CAP"), 5),
          Testo(QStringLiteral("PROVINCIA"), 2, true)});
    Riga(QStringLiteral("P.Iva / Cod.Fiscale"),
         {Testo(QStringLiteral("COD_PARTIV"), 11, true), Testo(QStringLiteral("COD_FISCAL"), 16, true)});
    Riga(QStringLiteral("Documento"), {Testo(QStringLiteral("DOCUMENTO"), 30)});
    Riga(QStringLiteral("Prezzo richiesto / Trattabilità"),
         {Numero(QStringLiteral("PREZZORIC"), 2, 15), Numero(QStringLiteral("PREZZOTRA"), 2, 15)});
    Riga(QStringLiteral("Nato a / Data di nascita"),
         {Testo(QStringLiteral("NATOA"), 30), Data(QStringLiteral("NATOIL"))});
    Riga(QStringLiteral("Cittadinanza"), {Testo(QStringLiteral("CITTADINAN"), 30)});
    Riga(QStringLiteral("Validità dal / al"), {Data(QStringLiteral("DATAINCINI")), Data(QStringLiteral("DATAINCFIN"))});

    m_pagina_storia = Pagina(QStringLiteral("Movimentazione"), QStringLiteral("TS_MOVIMENTAZIONE"));
    DBG_MOV = new ui::WorkGrid(this, QStringLiteral("DBG_MOV"));
    // Builds one history column. With a picture the column is numeric and formatted; without one
    // it is treated as text, dates included. The decimals follow from the picture: "@ZE 999999,99"
    // has a comma and gives 2, "@ZE 999" gives 0.
    auto colonna = [](int banda, const char *campo, const char *titolo, int larghezza, const char *picture) {
        ui::GridColumn c;
        c.band = banda;
        c.name = QStringLiteral("DBG_MOV") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.type = picture ? 'N' : 'C';
        if (picture) {
            const QString p = QString::fromLatin1(picture);
            // The picture is captured by value because the grid calls this function long after the
            // helper has returned.
            c.getText = [p](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = p, .decimali = p.contains(QLatin1Char(',')) ? 2 : 0});
            };
        }
        return c;
    };
    const char *importi = "@ZE 999.999.999.999,99";
    // The first argument is the position of the column's heading in the band list below, from 0
    // for DOCUMENTO to 6 for RICAVO. The field names must be those formShow gives to _STOTEL.
    DBG_MOV->setColumns(
        {colonna(0, "N_DOC", "Numero", 60, "@ZE 999999"), colonna(0, "D_DOC", "Data", 80, nullptr),
         colonna(1, "CAUSALE", "Cs.", 35, "@ZE 999"), colonna(1, "DESCCAU", "Descrizione", 150, nullptr),
         colonna(2, "N_REG", "Numero", 60, "@ZE 999999"), colonna(2, "D_REG", "Data", 80, nullptr),
         colonna(3, "CLIFOR", "Ragione Sociale", 180, nullptr), colonna(3, "MMCC", "MMCC", 40, "@ZE 9999"),
         colonna(3, "SSSS", "SSSS", 40, "@ZE 9999"), colonna(4, "IMPORTO", "Lordo", 100, importi),
         colonna(4, "IMPSCONTO", "Sconto", 90, importi), colonna(4, "NETTO", "Netto", 100, importi),
         colonna(5, "COSTO", "Telaio", 100, importi), colonna(5, "COSTOALT", "Altro", 90, importi),
         colonna(5, "COSTOOFF", "Officina", 90, importi), colonna(5, "COSTOTOT", "Totale", 100, importi),
         colonna(6, "RICAVO", "Importo", 100, importi), colonna(6, "MARGINE", "% di Margine", 80, "@ZE 999999,99")});
    DBG_MOV->setBands({{QStringLiteral("DOCUMENTO")},
                       {QStringLiteral("CAUSALE")},
                       {QStringLiteral("REGISTRAZIONE")},
                       {QStringLiteral("CLIENTE - FORNITORE")},
                       {QStringLiteral("IMPORTI DOCUMENTO")},
                       {QStringLiteral("COSTI")},
                       {QStringLiteral("RICAVO")}});
    Griglia_sola_lettura(DBG_MOV);
    Riga(QString(), {DBG_MOV});
    // The history grid reads _STOTEL only while it has the focus, from the
    // top; meanwhile the history button gives way to it.
    m_fuoco_storia = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *prima, QWidget *ora) {
        if (ora == DBG_MOV && prima != DBG_MOV) {
            // The work table may not be open yet if the focus gets here before formShow has
            // succeeded; the grid then stays without a table.
            DBG_MOV->attachTable(m_storia->IsOpen() ? m_storia.get() : nullptr);
            if (DBG_MOV->rowCount() > 0)
                DBG_MOV->goToRow(0, 0);
            Mostra_pulsante(TB_STORIA, false);
        } else if (prima == DBG_MOV && ora != DBG_MOV) {
            DBG_MOV->attachTable(nullptr);
            // The button comes back only with a frame loaded, since TB_STORIAClick does nothing
            // without one.
            Mostra_pulsante(TB_STORIA, Record_caricato);
        }
    });
    // Going to the history page by its tab puts the focus on the grid, and it is the focus that
    // attaches the table. Without this step the page would open on an empty grid.
    QObject::connect(Pagine_widget(), &QTabWidget::currentChanged, this, [this](int) {
        if (Pagine_widget()->currentWidget() == m_pagina_storia)
            DBG_MOV->setFocus(Qt::OtherFocusReason);
    });

    // Other values hang on what is typed in these fields: the prices and the VAT code on one
    // another, the sub-accounts on their descriptions, the customer on the owner's data, and the
    // model code on most of the first page.
    for (QWidget *w :
         {static_cast<QWidget *>(AE_PREZZO), static_cast<QWidget *>(AE_PREZZOLOR), static_cast<QWidget *>(ED_ALIQUOTA),
          static_cast<QWidget *>(m_ssss_for), static_cast<QWidget *>(m_ssss_ric), static_cast<QWidget *>(m_ssss_cli),
          static_cast<QWidget *>(ED_CODICE)})
        Sempre_controllato(w);
    // Two lists of object names for the base class. The two costs are in both, so a control added
    // to the cost box needs an entry in each.
    m_pannelli_nomi = {
        QStringLiteral("AE_IMPECONTR"),  QStringLiteral("AE_IMPEGNATO"),  QStringLiteral("AE_GIACENZA"),
        QStringLiteral("AE_PREZZO"),     QStringLiteral("AE_PREZZOLOR"),  QStringLiteral("AE_PRO_CAR_QU"),
        QStringLiteral("AE_PRO_CAR_VA"), QStringLiteral("ME_DATA_U_CAR"), QStringLiteral("AE_PRO_SCA_QU"),
        QStringLiteral("AE_PRO_SCA_VA"), QStringLiteral("ME_DATA_U_SCA"), QStringLiteral("AE_GIACENZA_I"),
        QStringLiteral("AE_VALORE_I"),   QStringLiteral("AE_COSTO"),      QStringLiteral("AE_COSTOALT")};
    m_costi_nomi = {QStringLiteral("AE_COSTO"), QStringLiteral("AE_COSTOALT")};
    // The callback holds its own reference to the table and not the form, so the table is still
    // there to be closed whatever has already been released.
    onClose([storia = m_storia] { storia->Close(); });
}

// The focus watch goes before the controls it reads.
TFM_GESTEL::~TFM_GESTEL()
{
    // The signal comes from qApp, which outlives the form. Qt would drop the connection by itself
    // only in the QObject destructor, after m_storia is gone, and a focus change while the
    // controls are being deleted would still run the handler.
    QObject::disconnect(m_fuoco_storia);
}

// The steps depend on one another: the work table is created and opened, then the visibility of
// the costs is read, and last comes the reset, which empties that table and applies that
// visibility. A failure at any step returns false and the form is not shown.
bool TFM_GESTEL::formShow()
{
    if (!TFM_ANAGRAFICA::formShow())
        return false;
    // These 18 names and the types, widths and decimals below are parallel lists read by position.
    // The seventh entry, for example, is IMPORTO, type N, 15 wide with 2 decimals. A new field
    // must be put at the same place in all four.
    const QStringList nomi{QStringLiteral("N_REG"),    QStringLiteral("D_REG"),     QStringLiteral("CAUSALE"),
                           QStringLiteral("DESCCAU"),  QStringLiteral("N_DOC"),     QStringLiteral("D_DOC"),
                           QStringLiteral("IMPORTO"),  QStringLiteral("MMCC"),      QStringLiteral("SSSS"),
                           QStringLiteral("CLIFOR"),   QStringLiteral("IMPSCONTO"), QStringLiteral("NETTO"),
                           QStringLiteral("COSTO"),    QStringLiteral("COSTOALT"),  QStringLiteral("COSTOOFF"),
                           QStringLiteral("COSTOTOT"), QStringLiteral("RICAVO"),    QStringLiteral("MARGINE")};
    if (!Crea_tabella_lavoro(*m_storia, {.cartella = Sessione_corrente().Area_comune_2,
                                         .file = QStringLiteral("_STOTEL.DBF"),
                                         .nomi = nomi,
                                         .tipi = {'N', 'D', 'N', 'C', 'N', 'D', 'N', 'N', 'N', 'C', 'N', 'N', 'N', 'N',
                                                  'N', 'N', 'N', 'N'},
                                         .larghezze = {6, 8, 3, 30, 6, 8, 15, 4, 4, 30, 15, 15, 15, 15, 15, 15, 15, 15},
                                         .decimali = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2}}) ||
        !Apri_tabella(*m_storia, true, QStringLiteral("_STOTEL")))
        return false;
    if (!Leggi_visibilita_costi())
        return false;
    Azzera_variabili();
    return true;
}

// On a new frame the focus goes to the model, the other half of the key and the source of most of
// the remaining data.
QWidget *TFM_GESTEL::Fuoco_inserimento() const
{
    return ED_CODICE;
}

// A frame loaded: the mandate page keeps the focus on its dates, any other
// goes back to the first page.
QWidget *TFM_GESTEL::Fuoco_caricamento() const
{
    if (Pagine_widget()->currentWidget() == m_pagina_incarico)
        return findChild<QWidget *>(QStringLiteral("ME_DATAINCINI"));
    // Although const, this method does change the page in view: ED_TELAIO lies on the first page
    // and could not take the focus from behind another one.
    Pagine_widget()->setCurrentIndex(0);
    return ED_TELAIO;
}

void TFM_GESTEL::Dopo_azzeramento()
{
    // The grid lets go of the table before it is emptied, so it never reads rows that are being
    // removed.
    DBG_MOV->attachTable(nullptr);
    try {
        if (m_storia->IsOpen())
            m_storia->Zap();
        // Order 2, by frame number, is the resting order of the archive. The methods that seek in
        // order 1 go back to it before they finish, except when they have found their record.
        Archivio().SetOrder(2);
    } catch (const TableError &e) {
        Errore_tabella(*m_storia, e);
    }
    // With the remembered values empty, the first model or customer entered counts as a change and
    // brings its data in.
    m_prezzi = {};
    Aliquota = 0;
    m_mezzo.clear();
    m_proprietario = {};
    ED_CODICE->setReadOnly(false);
    // The history belongs to one frame, so its page stays hidden until TB_STORIAClick has found
    // rows for the frame on show.
    Pagine_widget()->setTabVisible(Pagine_widget()->indexOf(m_pagina_storia), false);
    Mostra_pulsante(TB_CONART, true);
    Mostra_pulsante(TB_STORIA, false);
    Mostra_pulsante(TB_COSTO, false);
    Mostra_pulsante(TB_STAMPA, false);
    Applica_costi();
    // A blank and "n DESCn" per deposit (the item index is the number).
    CB_DEPOSITO->clear();
    // Item 0 is blank and stands for no deposit; item 3 reads "3" and the name of the third
    // deposit, so the index can be used directly as the deposit number. A name missing from the
    // list gives an empty text and not an error. When deposits are not in use the list stays empty
    // and disabled.
    const bool depositi = Depositi_attivi();
    if (depositi) {
        const QStringList nomi = Nomi_depositi();
        CB_DEPOSITO->addItem(QString());
        for (int i = 0; i < 32; ++i)
            CB_DEPOSITO->addItem(QString::number(i + 1) + QLatin1Char(' ') + nomi.value(i));
    }
    CB_DEPOSITO->setEnabled(depositi);
}

// Completes a load once the fields are in the controls. It lines up the remembered values with the
// record, opens the commands that need a stored frame, and looks up the descriptions, which are
// read from the side tables.
void TFM_GESTEL::Dopo_caricamento()
{
    Tabella &t = Archivio();
    // Browsing runs by frame number, however the frame was found.
    t.SetOrder(2);
    // The remembered prices start equal to the stored ones, so no recalculation is due until the
    // user changes one of the two.
    m_prezzi.netto = m_prezzi.netto_ricordato = t.GetDouble("PREZZO");
    m_prezzi.lordo = m_prezzi.lordo_ricordato = t.GetDouble("PREZZOLOR");
    // The stored owner counts as already chosen: passing again over the customer fields will not
    // replace the name and address saved with the frame.
    m_proprietario = {t.GetLong("MMCC"), t.GetLong("SSSS")};
    ED_CODICE->setReadOnly(true);
    // F9 saves too, so its button is shown only when the confirm button is.
    Mostra_pulsante(TB_CONART, Pulsante_visibile(TB_CONF));
    Mostra_pulsante(TB_STORIA, true);
    Mostra_pulsante(TB_COSTO, m_campi_costi);
    Mostra_pulsante(TB_STAMPA, true);
    // A history page left open by the previous frame is closed, as its rows do not concern this
    // one.
    Pagine_widget()->setTabVisible(Pagine_widget()->indexOf(m_pagina_storia), false);
    Fornitore_laterale(m_mmcc_for, m_ssss_for, m_d_for, false);
    Conto_laterale(m_mmcc_ric, m_ssss_ric, m_d_ric, false, true);
    m_d_iva->clear();
    Aliquota = Aliquota_codice();
}

// Finds the record for what is typed and returns its number, or 0. With the list it returns the
// row picked; with the frame alone, the first record having that number; with frame and model,
// only that exact pair. On success the archive is left on the record found.
int TFM_GESTEL::Ricerca_codice(bool con_lista)
{
    // Reads the flag and clears it in one go, so the silence asked for by Controlli_salvataggio
    // covers just the next search, whichever way that search ends.
    const bool avvisa = !std::exchange(m_senza_avviso, false);
    Tabella &t = Archivio();
    const QString telaio = ED_TELAIO->text().trimmed().toUpper();
    const QString codice = ED_CODICE->text().trimmed().toUpper();
    t.Refresh();
    if (con_lista) {
        t.SetOrder(2);
        // A soft seek stops on the next higher key when the exact one is missing, so the list
        // opens near what was typed; past the last key it starts from the top. The setting must be
        // switched off again straight after, or the exact seeks below would accept a neighbouring
        // record.
        t.SetSoftSeek(true);
        if (!t.Seek(telaio) && t.Eof())
            t.GoTop();
        t.SetSoftSeek(false);
        // The order numbers are the archive's indexes: 1 by model and frame, 2 by frame, 3 by
        // plate. The description has no index of its own.
        const bool scelto = Apri_lista(
            t, {.titolo = QStringLiteral("Telai"),
                .colonne = {
                    {.campo = QStringLiteral("TELAIO"),
                     .didascalia = QStringLiteral("Telaio"),
                     .larghezza = 180,
                     .ordine = 2,
                     .chiave = QStringLiteral("UPPER(\"°\")")},
                    {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 250},
                    {.campo = QStringLiteral("TARGA"),
                     .didascalia = QStringLiteral("Targa"),
                     .larghezza = 100,
                     .ordine = 3,
                     .chiave = QStringLiteral("UPPER(\"°\")")},
                    {.campo = QStringLiteral("CODICE"),
                     .didascalia = QStringLiteral("Modello"),
                     .larghezza = 180,
                     .ordine = 1,
                     .chiave = QStringLiteral("UPPER(\"°\")")}}});
        // A row with a blank frame number counts as no choice.
        return scelto && !t.Eof() && !t.GetTrimString("TELAIO").isEmpty() ? int(t.RecNo()) : 0;
    }
    if (telaio.isEmpty())
        return 0;
    // The same frame number can stand under several models. Without a model the search takes the
    // first one in frame order.
    if (codice.isEmpty()) {
        t.SetOrder(2);
        return t.Seek(Chiave(telaio)) ? int(t.RecNo()) : 0;
    }
    t.SetOrder(1);
    // The fields are compared again with the full typed text, because the key was cut to 20
    // characters and a match on the key alone might belong to a shorter code.
    if (t.Seek(Chiave(codice) + Chiave(telaio)) && t.GetTrimString("CODICE").toUpper() == codice &&
        t.GetTrimString("TELAIO").toUpper() == telaio)
        return int(t.RecNo());
    t.SetOrder(2);
    // The pair is new but the frame exists under another model. This is a warning and not a
    // refusal: 0 is returned and the frame can still be added. It is not given while a stored
    // frame is loaded.
    if (t.Seek(Chiave(telaio)) && !Record_caricato && avvisa)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il Telaio è stato già caricato su altri Mezzi."));
    return 0;
}

// Tells whether the typed model and frame are already stored, with no message and no list. It
// moves the archive's position and goes back to order 2. A TableError is left to the callers,
// which handle it in different ways.
bool TFM_GESTEL::Coppia_presente()
{
    Tabella &t = Archivio();
    const QString telaio = ED_TELAIO->text().trimmed().toUpper();
    const QString codice = ED_CODICE->text().trimmed().toUpper();
    t.Refresh();
    t.SetOrder(1);
    const bool presente = t.Seek(Chiave(codice) + Chiave(telaio)) && t.GetTrimString("CODICE").toUpper() == codice &&
                          t.GetTrimString("TELAIO").toUpper() == telaio;
    t.SetOrder(2);
    return presente;
}

// Opens the supplier list at the typed pair, or at the next supplier after it, and shows the
// choice in the three controls passed in.
bool TFM_GESTEL::Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta)
{
    Tabella *f = Tabella_laterale(QStringLiteral("FORNITOR"));
    bool scelto = false;
    try {
        f->Refresh();
        f->SetOrder(1);
        f->SetSoftSeek(true);
        // The key is the two numbers side by side, each right-aligned in 4 characters: 30 and 7
        // give "  30   7". Without the spaces 3/07 and 30/7 could not be told apart.
        f->Seek(Numero_con_spazi(Stringa_in_intero(mmcc->text()), 4) +
                Numero_con_spazi(Stringa_in_intero(ssss->text()), 4));
        f->SetSoftSeek(false);
        if (f->Eof())
            f->GoTop();
        scelto = Apri_lista(*f, {.titolo = QStringLiteral("Fornitori"),
                                 .colonne = {{QStringLiteral("MMCC"), QStringLiteral("MMCC"), 40},
                                             {QStringLiteral("SSSS"), QStringLiteral("SSSS"), 40},
                                             {QStringLiteral("RAG_SOC"), QStringLiteral("Fornitore"), 230}}}) &&
                 !f->Eof();
    } catch (const TableError &e) {
        Errore_tabella(*f, e);
    }
    // A null table means that nothing was picked, either because the list was closed or because
    // reading failed.
    Mostra_conto_scelto(mmcc, ssss, etichetta, scelto ? f : nullptr, "MMCC", "SSSS", "RAG_SOC");
    return scelto;
}

// The model's data into the frame (or cleared).
void TFM_GESTEL::Dati_mezzo(bool svuota)
{
    // These fields have the same name in MEZZI and in the frame, so one name serves both to read
    // the value and to find the control. The result of findChild is used without a test: a name
    // added here must have its control.
    static const char *const testi[] = {"DESC", "MODELLO", "COLORE", "MARCA", "ALIQUOTA"};
    static const char *const numeri[] = {"CILINDRATA", "ANNO", "MMCC_RICAV", "SSSS_RICAV"};
    static const char *const importi[] = {"PREZZO", "COSTO", "PREZZOLOR"};
    // When svuota is false the table must already stand on the chosen model, since the values are
    // read from its current position. The callers get there through Trova_mezzo or the model list.
    Tabella *m = Tabella_laterale(QStringLiteral("MEZZI"));
    for (const char *f : testi)
        findChild<QLineEdit *>(QStringLiteral("ED_") + QLatin1String(f))
            ->setText(svuota ? QString()
                             : (std::string_view(f) == "DESC" ? m->GetTrimString(f).toUpper() : m->GetTrimString(f)));
    for (const char *f : numeri)
        findChild<QLineEdit *>(QStringLiteral("AE_") + QLatin1String(f))
            ->setText(svuota ? QString() : Intero_o_vuoto(m->GetLong(f)));
    for (const char *f : importi)
        findChild<QLineEdit *>(QStringLiteral("AE_") + QLatin1String(f))
            ->setText(svuota ? QString() : Decimale_o_vuoto(m->GetDouble(f)));
    // Only a stored 1 means "Si"; any other value shows "No".
    findChild<QComboBox *>(QStringLiteral("CB_USATO"))
        ->setCurrentIndex(svuota ? 0 : (m->GetInteger("USATO") == 1 ? 1 : 0));
    // No model: its code goes too, a frame is never saved under an unknown one.
    if (svuota) {
        ED_CODICE->clear();
        m_mezzo.clear();
    }
    // The supplier is copied apart from the loops because its fields are called MMCC_FORAB and
    // SSSS_FORAB in the model.
    m_mmcc_for->setText(svuota ? QString() : Intero_o_vuoto(m->GetLong("MMCC_FORAB")));
    m_ssss_for->setText(svuota ? QString() : Intero_o_vuoto(m->GetLong("SSSS_FORAB")));
    // The old descriptions go first in both cases; with a model they are looked up again further
    // down.
    m_d_for->clear();
    m_d_ric->clear();
    m_d_iva->clear();
    Aliquota = 0;
    // Read back from the controls, so the remembered prices are exactly those on show and the
    // model's price pair is taken as it is, without a recalculation.
    m_prezzi.netto = m_prezzi.netto_ricordato = Stringa_in_numero(AE_PREZZO->text());
    m_prezzi.lordo = m_prezzi.lordo_ricordato = Stringa_in_numero(AE_PREZZOLOR->text());
    if (svuota)
        return;
    Fornitore_laterale(m_mmcc_for, m_ssss_for, m_d_for, false);
    Conto_laterale(m_mmcc_ric, m_ssss_ric, m_d_ric, false, true);
    Aliquota = Aliquota_codice();
    // An existing frame of that model with the typed frame number is loaded.
    if (!Record_caricato && !ED_TELAIO->text().trimmed().isEmpty())
        if (const int r = Ricerca_codice(false); r > 0)
            Carica_variabili();
}

// The owner taken from a customer: name, address and fiscal codes.
void TFM_GESTEL::Proprietario(bool apri_lista)
{
    // Called with true by the search button and with false on leaving the sub-account. Whatever
    // the way, either CLIENTI ends up on a customer or the owner's data is cleared.
    Tabella *cli = Tabella_laterale(QStringLiteral("CLIENTI"));
    const int mmcc = Stringa_in_intero(m_mmcc_cli->text());
    const int ssss = Stringa_in_intero(m_ssss_cli->text());
    static const char *const campi[] = {"PROPRIETA", "INDIRIZZO",  "LOCALITA",   "PROVINCIA",  "CAP",
                                        "NATOA",     "COD_PARTIV", "COD_FISCAL", "CITTADINAN", "DOCUMENTO"};
    // The frame's own customers list, from the typed pair.
    auto lista = [cli, mmcc, ssss] {
        cli->Refresh();
        cli->SetOrder(1);
        cli->SetSoftSeek(true);
        cli->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        cli->SetSoftSeek(false);
        if (cli->Eof())
            cli->GoTop();
        const QString testo = QStringLiteral("UPPER(\"°\")");
        return Apri_lista(
            *cli,
            {.titolo = QStringLiteral("Clienti"),
             .colonne = {{QStringLiteral("RAG_SOC"), QStringLiteral("Ragione sociale"), 230, 2, testo},
                         {QStringLiteral("MMCC"), QStringLiteral("MMCC"), 40, 1, QStringLiteral("STR(°,4)")},
                         {QStringLiteral("SSSS"), QStringLiteral("SSSS"), 40, 1, QStringLiteral("STR([2],4)+STR(°,4)")},
                         {QStringLiteral("COD_PARTIV"), QStringLiteral("P.Iva"), 120, 3, testo},
                         {QStringLiteral("COD_FISCAL"), QStringLiteral("Cod.Fiscale"), 120, 3, testo},
                         {QStringLiteral("LOCALITA"), QStringLiteral("Località"), 200}}});
    };
    bool trovato = false;
    try {
        // A typed pair is first looked for exactly, and the list opens only if it is missing. With
        // both numbers at zero neither happens, so emptying the customer fields also empties the
        // owner's data below.
        if (apri_lista) {
            trovato = lista();
        } else if (mmcc > 0 || ssss > 0) {
            cli->Refresh();
            cli->SetOrder(1);
            trovato = cli->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                      cli->GetLong("MMCC") == mmcc && cli->GetLong("SSSS") == ssss;
            if (!trovato)
                trovato = lista();
        }
    } catch (const TableError &e) {
        Errore_tabella(*cli, e);
    }
    if (!trovato) {
        m_mmcc_cli->clear();
        m_ssss_cli->clear();
        for (const char *f : campi)
            findChild<QLineEdit *>(QStringLiteral("ED_") + QLatin1String(f))->clear();
        // The birth date is a date control and not a line edit, so it is cleared apart from the
        // others.
        findChild<ui::DateEdit *>(QStringLiteral("ME_NATOIL"))->setDateText(QString());
        m_proprietario = {};
        return;
    }
    m_mmcc_cli->setText(Intero_o_vuoto(cli->GetLong("MMCC")));
    m_ssss_cli->setText(Intero_o_vuoto(cli->GetLong("SSSS")));
    // The same owner again keeps what was typed over the customer's data.
    const std::pair<long, long> scelto{cli->GetLong("MMCC"), cli->GetLong("SSSS")};
    // For example, customer 12/5 is chosen and the address is then corrected by hand: leaving the
    // sub-account again with 12/5 stops here and the correction stays. A different customer goes
    // on and overwrites it.
    if (scelto == m_proprietario)
        return;
    m_proprietario = scelto;
    const std::pair<const char *, const char *> copie[] = {{"PROPRIETA", "RAG_SOC"},
                                                           {"INDIRIZZO", "INDIRIZZO"},
                                                           {"LOCALITA", "LOCALITA"},
                                                           {"PROVINCIA", "PROVINCIA"},
                                                           {"CAP", "CAP"},
                                                           {"COD_PARTIV", "COD_PARTIV"},
                                                           {"COD_FISCAL", "COD_FISCAL"},
                                                           {"NATOA", "LOCANA"}};
    // A source field that the customer table does not have is skipped, and its control keeps its
    // content. The birthplace NATOA comes from LOCANA.
    for (const auto &[campo, sorgente] : copie)
        if (cli->FieldNum(sorgente) > 0)
            findChild<QLineEdit *>(QStringLiteral("ED_") + QLatin1String(campo))->setText(cli->GetTrimString(sorgente));
    if (cli->FieldNum("DATANA") > 0)
        findChild<ui::DateEdit *>(QStringLiteral("ME_NATOIL"))->setDateText(cli->GetDateString("DATANA"));
}

void TFM_GESTEL::Uscita_campo(QWidget *w)
{
    // Prices and VAT are dealt with by the base class; a true result means the field was one of
    // its own and nothing more is due.
    if (Uscita_prezzi(w))
        return;
    if (w == m_ssss_cli) {
        Proprietario(false);
    } else if ((w == m_mmcc_for || w == m_mmcc_ric) &&
               !(w == m_mmcc_for ? m_ssss_for : m_ssss_ric)->text().trimmed().isEmpty()) {
        // The master code changed under a sub-account already typed.
        if (w == m_mmcc_for)
            Fornitore_laterale(m_mmcc_for, m_ssss_for, m_d_for, true);
        else
            Conto_laterale(m_mmcc_ric, m_ssss_ric, m_d_ric, true, true);
    } else if (w == ED_CODICE && !Record_caricato && ED_CODICE->text().trimmed().toUpper() != m_mezzo) {
        // Reached only for a new frame and when the code differs from the last one handled.
        // Leaving the field a second time with the same model would otherwise copy its data again
        // over what has been changed by hand.
        Scegli_mezzo(ED_CODICE->text());
    }
}

// Turns a typed model code into a model: the exact search first, then the list opened at that
// code. An empty code, or a list closed without a choice, clears the model's data.
void TFM_GESTEL::Scegli_mezzo(const QString &testo)
{
    const QString codice = testo.trimmed().toUpper();
    ED_CODICE->setText(codice);
    // Set before any list opens: the control and m_mezzo now agree, so another exit from the field
    // in the meantime does not start a second search.
    m_mezzo = codice;
    if (codice.isEmpty()) {
        Dati_mezzo(true);
        return;
    }
    Tabella *m = Tabella_laterale(QStringLiteral("MEZZI"));
    Mezzo_cercato cercato{.testo = codice, .mezzi = m};
    int r = Trova_mezzo(cercato);
    if (r <= 0)
        r = Apri_lista_mezzi(*m, Tabella_laterale(QStringLiteral("FORNITOR")), codice, 1, true, true);
    // The code is taken from the record and not from the typed text, as the model picked in the
    // list may be a different one.
    if (r > 0)
        ED_CODICE->setText(m->GetTrimString("CODICE").toUpper());
    m_mezzo = ED_CODICE->text();
    // Comes last because it may load an existing frame, which replaces everything on the form,
    // m_mezzo included in its meaning.
    Dati_mezzo(r <= 0);
}

bool TFM_GESTEL::Tasto(QWidget *w, QKeyEvent *e)
{
    // Where Enter goes other than on to the next control: from the unload
    // date, and from the year without the price panel, back to the frame;
    // from the negotiable amount to the mandate's dates.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        const QString n = w->objectName();
        QWidget *dopo = nullptr;
        if (n == u"ME_DATA_U_SCA" || (n == u"AE_ANNO" && !AE_PREZZO->isEnabled()))
            dopo = ED_TELAIO;
        else if (n == u"AE_PREZZOTRA")
            dopo = findChild<QWidget *>(QStringLiteral("ME_DATAINCINI"));
        if (dopo) {
            // Returning true marks the key as used, so the usual step to the next control does not
            // follow.
            dopo->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return Tasto_salva_e_lascia(e);
}

// --- saving ----------------------------------------------------------------

bool TFM_GESTEL::Controlli_salvataggio(bool nuovo)
{
    // Refuses the save: first page in view, message, focus on the field to correct. The page has
    // to come first, since a control on a hidden page cannot take the focus. It returns false so
    // that each check can end in a single statement.
    auto ferma = [this](const QString &messaggio, QWidget *fuoco) {
        Pagine_widget()->setCurrentIndex(0);
        Mostra_messaggio(messaggio);
        fuoco->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Kept untrimmed on purpose for the checks on leading spaces. A text of blanks alone is caught
    // before them as missing; " AB" is refused for its first space, while "AB " passes and is
    // trimmed when the key is written.
    const QString telaio = ED_TELAIO->text(), codice = ED_CODICE->text();
    if (telaio.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire il Telaio"), ED_TELAIO);
    if (codice.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire il Mezzo"), ED_CODICE);
    if (telaio.startsWith(QLatin1Char(' ')))
        return ferma(QStringLiteral("ATTENZIONE ! Il Telaio non può contenere spazi all'inizio"), ED_TELAIO);
    if (codice.startsWith(QLatin1Char(' ')))
        return ferma(QStringLiteral("ATTENZIONE ! Il Mezzo non può contenere spazi all'inizio"), ED_CODICE);
    if (ED_DESC->text().trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la descrizione"), ED_DESC);
    try {
        // Only for a new frame, because a stored one would find itself. This is the early check,
        // made before anything is written; Aggiungi_record repeats it under the lock.
        if (nuovo && Coppia_presente())
            return ferma(Descrizione().duplicato, ED_TELAIO);
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
        return false;
    }
    // A save can start while a price or the VAT code still has the focus, so the rate and the
    // prices are brought up to date here. The rate goes first because the recalculation uses it;
    // comparing the shown prices with the remembered ones decides which of the two has to follow.
    Aliquota = Aliquota_codice();
    calcoloprezzo(Tipo_ricalcolo_prezzi({Stringa_in_numero(AE_PREZZO->text()), Stringa_in_numero(AE_PREZZOLOR->text()),
                                         m_prezzi.netto_ricordato, m_prezzi.lordo_ricordato}));
    if (Iva_obbligatoria() && ED_ALIQUOTA->text().trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire il Codice Iva"), ED_ALIQUOTA);
    // Set only when every check has passed. The next Ricerca_codice then does not repeat the
    // warning about the frame being under other models, and a refused save leaves the warning in
    // force.
    m_senza_avviso = true;
    return true;
}

// Model + frame is the key: the duplicate check again and the append under
// the code guard, so two workstations cannot add the same frame.
int TFM_GESTEL::Aggiungi_record()
{
    Tabella &t = Archivio();
    // Without the lock nothing is added, and 0 tells the caller so.
    if (!Blocca_record(t, kSemaforo_codici, Descrizione().titolo))
        return 0;
    int esito = 1;
    try {
        if (Coppia_presente()) {
            Pagine_widget()->setCurrentIndex(0);
            Mostra_messaggio(Descrizione().duplicato);
            ED_TELAIO->setFocus(Qt::OtherFocusReason);
            esito = 0;
        } else {
            // Just the two key fields are written, trimmed and in upper case as the searches
            // expect them. The commit comes before the unlock: in the opposite order another
            // workstation could run its check before this row was there to be found.
            t.AppendBlank();
            t.ReplaceString("CODICE", ED_CODICE->text().trimmed().toUpper());
            t.ReplaceString("TELAIO", ED_TELAIO->text().trimmed().toUpper());
            t.Commit();
        }
    } catch (const TableError &e) {
        // The lock is released before the error goes on to the caller; left in place it would stop
        // every later insertion of a frame.
        t.Unlock(kSemaforo_codici);
        throw;
    }
    t.Unlock(kSemaforo_codici);
    return esito;
}

bool TFM_GESTEL::TB_CONARTClick()
{
    // A call that does not come from the button is refused too while the button is hidden.
    if (!Pulsante_visibile(TB_CONART))
        return false;
    if (!Salva_e_mantieni(kMantenutiTelai))
        return false;
    // The fields kept after the save are lined up again with the remembered values. If a price of
    // 1000,00 stayed on show against a remembered 0, it would look freshly typed and set off a
    // recalculation.
    m_prezzi.netto = m_prezzi.netto_ricordato = Stringa_in_numero(AE_PREZZO->text());
    m_prezzi.lordo = m_prezzi.lordo_ricordato = Stringa_in_numero(AE_PREZZOLOR->text());
    Aliquota = Aliquota_codice();
    // The kept model counts as already handled, so passing over its field does not copy the
    // model's data over the kept ones.
    m_mezzo = ED_CODICE->text().trimmed().toUpper();
    ED_TELAIO->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- deleting ----------------------------------------------------------------

bool TFM_GESTEL::Eliminazione_ammessa()
{
    Tabella &t = Archivio();
    // Searches and lists move the archive, so it is put back on the loaded record first. The codes
    // are then read from the record, not from the controls, which may hold text not yet saved.
    t.Go(Record_corrente);
    const QString telaio = t.GetTrimString("TELAIO").toUpper();
    const QString codice = t.GetTrimString("CODICE").toUpper();
    Mostra_stato(QStringLiteral(" Verifica movimentazione Telaio in corso ..."));
    bool usato = false;
    QString errore;
    // A failed check and a frame in use are two different answers: the first comes from ok and the
    // second from usato. Both stop the deletion, but only the first resets the form.
    const bool ok = Telaio_movimentato(telaio, codice, usato, errore);
    // The status is put back after the message; a failed check resets.
    if (!ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di verifica Telaio.\nImpossibile.\n\n") + errore);
        Azzera_variabili();
        return false;
    }
    if (usato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Telaio movimentato. Impossibile eliminarlo."));
    Mostra_stato(Testo_stato(QStringLiteral(" Modifica")));
    // Refused or not, the frame stays on the first page with the focus on its
    // number (also when the question is answered No).
    Pagine_widget()->setCurrentIndex(0);
    ED_TELAIO->setFocus(Qt::OtherFocusReason);
    return !usato;
}

// --- history and cost ----------------------------------------------------------

void TFM_GESTEL::TB_STORIAClick()
{
    // Collects the movements of the loaded frame into the work table and brings the history page
    // into view. Every way out before the table is refilled leaves the page as it was.
    if (!Record_caricato)
        return;
    Tabella &t = Archivio();
    Richiesta_storia_telaio r;
    try {
        t.Go(Record_corrente);
        // The two codes come from the stored record, the costs below from the controls, so a cost
        // typed but not yet saved is already counted in the history.
        r.telaio = t.GetTrimString("TELAIO").toUpper();
        r.modello = t.GetTrimString("CODICE").toUpper();
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return;
    }
    r.costo = Stringa_in_numero(AE_COSTO->text());
    r.costo_altro = Stringa_in_numero(AE_COSTOALT->text());
    // The side tables belong to the form and are only lent to the request; they must not be closed
    // here.
    r.causamag = Tabella_laterale(QStringLiteral("CAUSAMAG"));
    r.clienti = Tabella_laterale(QStringLiteral("CLIENTI"));
    r.fornitor = Tabella_laterale(QStringLiteral("FORNITOR"));
    r.fatmov = Tabella_laterale(QStringLiteral("FATMOV"));
    // TAB_CON is optional. If the file is missing, cannot be opened, is empty or lacks the
    // CODICESCOM field, the request goes on without a discount code.
    if (!Cerca_cartella_file(QStringLiteral("TAB_CON.DBF")).isEmpty()) {
        auto con = std::make_unique<Tabella>(QStringLiteral("TAB_CON"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (Apri_archivi(false, {con.get()}, {}, catalogo, true)) {
            con->GoTop();
            if (!con->Eof() && con->FieldNum("CODICESCOM") > 0)
                r.codice_sconto = con->GetTrimString("CODICESCOM");
            con->Close();
        }
    }
    // Both panels are read before the status text changes, otherwise the text put back at the end
    // would be the temporary one.
    const std::array<QString, 2> prima{SB_INFO->panelText(0), SB_INFO->panelText(1)};
    Mostra_stato(QStringLiteral(" Verifica movimentazione Telaio in corso ..."));
    // Both panels come back on every way out, after the message that ends it.
    const auto ripristina = qScopeGuard([this, prima] {
        Mostra_stato(prima[0]);
        SB_INFO->setPanelText(1, prima[1]);
    });
    std::vector<Riga_storia_telaio> righe;
    QString errore;
    Esito_storia esito;
    {
        // The inner block ends the busy cursor as soon as the reading is over, so the messages
        // that follow appear with the normal one.
        ui::BusyCursor clessidra;
        esito = Storia_telaio(r, righe, errore);
    }
    switch (esito) {
    case Esito_storia::Aree_assenti:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aree dati non specificate."));
        return;
    case Esito_storia::Errore_sql:
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n") +
                         errore);
        return;
    case Esito_storia::Non_movimentato:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Telaio non movimentato."));
        return;
    case Esito_storia::Trovata:
        break;
    }
    Tabella &s = *m_storia;
    try {
        // The grid may still be showing the previous history; it is detached before the rows are
        // removed and gets the table again when it takes the focus.
        DBG_MOV->attachTable(nullptr);
        s.Zap();
        for (const Riga_storia_telaio &x : righe) {
            s.AppendBlank();
            s.Replace("N_REG", R_INTEGER, x.n_reg);
            s.ReplaceDate("D_REG", x.d_reg);
            s.Replace("CAUSALE", R_INTEGER, x.causale);
            s.ReplaceString("DESCCAU", x.desccau);
            s.Replace("N_DOC", R_INTEGER, x.n_doc);
            s.ReplaceDate("D_DOC", x.d_doc);
            s.Replace("IMPORTO", R_DOUBLE, x.importo);
            s.Replace("MMCC", R_INTEGER, x.mmcc);
            s.Replace("SSSS", R_INTEGER, x.ssss);
            s.ReplaceString("CLIFOR", x.clifor);
            // Discount, net amount, costs, revenue and margin are written for sales only. On any
            // other movement these fields stay as AppendBlank left them.
            if (x.vendita) {
                const std::pair<const char *, double> importi[] = {{"IMPSCONTO", x.impsconto}, {"NETTO", x.netto},
                                                                   {"COSTO", x.costo},         {"COSTOALT", x.costoalt},
                                                                   {"COSTOOFF", x.costooff},   {"COSTOTOT", x.costotot},
                                                                   {"RICAVO", x.ricavo},       {"MARGINE", x.margine}};
                for (const auto &[f, v] : importi)
                    s.Replace(f, R_DOUBLE, v);
            }
            s.Commit();
        }
    } catch (const TableError &e) {
        Errore_tabella(s, e);
        return;
    }
    // The tab is made visible before it is selected. The focus is then set explicitly, although
    // changing page already does it, because no page change is signalled when the history was in
    // view already.
    Pagine_widget()->setTabVisible(Pagine_widget()->indexOf(m_pagina_storia), true);
    Pagine_widget()->setCurrentWidget(m_pagina_storia);
    DBG_MOV->setFocus(Qt::OtherFocusReason);
}

// Shows the total cost of the loaded frame: the two costs on the form plus the workshop cost. The
// result goes into a message and is not stored anywhere.
void TFM_GESTEL::TB_COSTOClick()
{
    if (!Record_caricato)
        return;
    Tabella &t = Archivio();
    t.Go(Record_corrente);
    const QString telaio = t.GetTrimString("TELAIO").toUpper();
    // The costs are rounded before they are added, so the total agrees with the amounts shown
    // above it. With 100,004 and 50,004 and no workshop cost the message reads 100,00 and 50,00
    // with a total of 150,00; adding first would give 150,01.
    const double costo = Arrotonda(2, Stringa_in_numero(AE_COSTO->text()));
    const double altro = Arrotonda(2, Stringa_in_numero(AE_COSTOALT->text()));
    double officina = 0;
    QString errore;
    const std::array<QString, 2> prima{SB_INFO->panelText(0), SB_INFO->panelText(1)};
    const auto ripristina = [this, &prima] {
        Mostra_stato(prima[0]);
        SB_INFO->setPanelText(1, prima[1]);
    };
    Mostra_stato(QStringLiteral(" Verifica Telaio in corso ..."));
    bool letto = false;
    {
        ui::BusyCursor clessidra;
        letto = Costo_officina_telaio(telaio, officina, errore);
    }
    // A failure is told before the clean-up; the total after it.
    if (!letto)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + errore);
    ripristina();
    if (!letto)
        return;
    // Reached only if the workshop cost was read, so a failed reading never shows up as a total
    // with zero workshop cost. For example 1000,50 + 200,00 + 99,50 gives 1300,00.
    const double totale = Arrotonda(2, costo + altro + officina);
    auto testo = [](double v) {
        return Formatta_picture(v, {.picture = QStringLiteral("@E 999.999.999,99"), .decimali = 2});
    };
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCalcolo del Costo Totale :\n\nCosto €.  ") + testo(costo) +
                     QStringLiteral("\nAltro €.  ") + testo(altro) + QStringLiteral("\nOfficina €.  ") +
                     testo(officina) + QStringLiteral("\n\nTOTALE COSTO €.  ") + testo(totale));
}

// --- cost switch ---------------------------------------------------------

void TFM_GESTEL::IMG_DESCClick()
{
    // The base class does its own part first. The cost button is then added only with a frame
    // loaded, because TB_COSTOClick has nothing to work on otherwise.
    Anagrafica_mezzi::IMG_DESCClick();
    if (Record_caricato)
        Mostra_pulsante(TB_COSTO, true);
}

// --- consignment mandate -------------------------------------------------

bool TFM_GESTEL::Modello_incarico(report::Report &r)
{
    // The shipped file and a user's copy may carry either case of the extension.
    for (const char *nome : {"Mezzi Telai - Conferimento Incarico.RTM", "Mezzi Telai - Conferimento Incarico.rtm"})
        if (Carica_modello_report(r, QString::fromLatin1(nome)))
            return true;
    // No message is given at this point; both callers simply stop on false.
    return false;
}

void TFM_GESTEL::StampaClick(const QString &voce)
{
    if (voce != QLatin1String("CONFERIMENTO") || !Record_caricato)
        return;
    report::Report r;
    r.parentWidget = this;
    if (!Modello_incarico(r))
        return;
    Tabella &t = Archivio();
    try {
        // The data for the mandate comes from the archive, so the table has to be on the loaded
        // frame. What is printed is the stored record and not changes still unsaved on the form.
        t.Go(Record_corrente);
        auto dati = report::tablePipeline(QStringLiteral("PP_MEZZITEL"), t, true);
        r.attach(dati.get());
        // The margins come from the session as text and are set after the model has been loaded,
        // so they take the place of those saved in the model.
        r.layout().marginTop = Stringa_in_numero(Sessione_corrente().Margine_alto);
        r.layout().marginLeft = Stringa_in_numero(Sessione_corrente().Margine_sinistro);
        r.layout().marginRight = Stringa_in_numero(Sessione_corrente().Margine_destro);
        r.layout().marginBottom = Stringa_in_numero(Sessione_corrente().Margine_basso);
        r.deviceType = QStringLiteral("Printer");
        r.documentName = QStringLiteral("Conferimento di Incarico");
        QString errore;
        // A print that ends with false but no error text is passed over in silence.
        if (!r.print(&errore) && !errore.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
        // The report outlives the pipeline, which is freed at the end of this block, so the two
        // are separated first.
        r.detach(dati.get());
        // Reading the data for the print may have moved the table; the form expects it on the
        // loaded record.
        t.Go(Record_corrente);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
}

void TFM_GESTEL::Image18Click()
{
    // Opens the mandate's model in the report designer. Unlike printing, it needs no loaded frame:
    // the table is then used from wherever it stands.
    report::Report r;
    r.parentWidget = this;
    if (!Modello_incarico(r))
        return;
    Tabella &t = Archivio();
    // Declared outside the try because it must stay alive while the designer is open, up to the
    // detach at the end.
    std::unique_ptr<report::Pipeline> dati;
    try {
        if (Record_caricato)
            t.Go(Record_corrente);
        dati = report::tablePipeline(QStringLiteral("PP_MEZZITEL"), t, true);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return;
    }
    r.attach(dati.get());
    r.showDesigner(true);
    r.detach(dati.get());
}

} // namespace vorn
