/*
 * Prints the customers' cards in one of two shapes chosen on the form: a line per card, or each
 * card followed by the documents that moved it. Controlli picks the layout and, for the document
 * list, fills m_rami with one SELECT per document table. Istruzione then looks at m_rami, not at
 * the combo box, to decide whether to join the documents, so Controlli has to run first on the
 * same selections or the columns would not fit the layout. Etichette turns the same dates and card
 * type into the heading texts.
 */
#include "reports/schede/u_ssclicard.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/ripristini/ripristino_card.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSCLICARD *FM_SSCLICARD = nullptr;

namespace {

const QString Modello = QStringLiteral("Clienti - Lista CARD.RTM");
// A report expression, not plain text: the quoted label is joined to the RAGIONE column that
// Istruzione computes, so that alias must not change on its own.
const QString Testa_cliente = QStringLiteral("\"  Cliente : \" + PP_STAMPA.RAGIONE");

Layout_stampa layoutCard()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("CLIENTI  -  LISTA CARD ");
    l.orizzontale = true;
    l.data = true;
    l.legenda = QStringLiteral(" *** legenda T :  D=DDT   R=RESO ");
    return l;
}

} // namespace

TFM_SSCLICARD::TFM_SSCLICARD(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSCLICARD"),
                    .titolo = QStringLiteral(" Clienti - Lista Card"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = Modello,
                    .griglia = false,
                    .attesa = QStringLiteral(" Verifica dati in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                    .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di generazione SQL.\n\nFine Lavoro.\n\n"),
                    .vuoto_dopo_errore = true,
                    .interno = &TFM_SSCLICARD::Layout_normale}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI")))
{
    Campi_cliente(m_clienti.get());
    BTR_CLIENTE->setObjectName(QStringLiteral("BTR_DAMCSS"));
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    Righe_date(QStringLiteral("Data emissione"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    CB_TIPO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPO"));
    // The positions count: Istruzione adds no condition for 0, takes open cards for 1 and closed
    // ones for 2. A reset starts from 1.
    CB_TIPO->addItems({QStringLiteral("Tutte"), QStringLiteral("Aperte"), QStringLiteral("Chiuse")});
    Riga(QStringLiteral("Tipo card"), {CB_TIPO});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    Tag_da(CB_TIPOLISTA);
    CB_TIPOLISTA->addItems({QStringLiteral("Normale"), QStringLiteral("Dettaglio documenti")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA, Image4});
    resize(640, 320);
    Archivi_mostra({&Ditta(), m_areedit.get(), m_clienti.get()}, *m_catalogo);
}

TFM_SSCLICARD::~TFM_SSCLICARD() = default;

void TFM_SSCLICARD::Cliente_cercato(bool trovato)
{
    // The customer's name in upper case.
    if (trovato)
        LB_D_CLIENTE->setText(LB_D_CLIENTE->text().toUpper());
}

// One line per card under its customer. The group key joins the two halves of the customer code at
// a width of four, so 1 with 23 and 12 with 3 give different keys instead of the same "123".
QByteArray TFM_SSCLICARD::Layout_normale()
{
    Layout_stampa l = layoutCard();
    l.gruppo = QStringLiteral("STR(PP_STAMPA.MMCC, 4) + STR(PP_STAMPA.SSSS, 4)");
    l.testa_gruppo = Testa_cliente;
    // The number beside a band is how many columns it covers: 1 + 2 + 3 + 1 matches the seven
    // columns below, the unnamed last one standing over the notes. A column added below needs its
    // band widened.
    l.bande = {{QStringLiteral("CARD"), 1}, {QStringLiteral("DATA"), 2}, {QStringLiteral("TOTALE"), 3}, {QString(), 1}};
    l.colonne = {{QStringLiteral("numero"), QStringLiteral("NUMERO"), 15, QStringLiteral("#0"), true},
                 {QStringLiteral("emissione"), QStringLiteral("DATAEMI"), 20, QString(), false, true},
                 {QStringLiteral("ultima rata"), QStringLiteral("DATAULT"), 20, QString(), false, true},
                 {QStringLiteral("card"), QStringLiteral("TOTCAR"), 26, QStringLiteral("#,0.00"), true, true},
                 {QStringLiteral("utilizzo"), QStringLiteral("TOTUTI"), 26, QStringLiteral("#,0.00"), true, true},
                 {QStringLiteral("residuo"), QStringLiteral("TOTRES"), 26, QStringLiteral("#,0.00"), true, true},
                 {QStringLiteral("NOTE"), QStringLiteral("NOTE"), 120}};
    return Layout_stampa_xml(l);
}

QByteArray TFM_SSCLICARD::Layout_documenti()
{
    Layout_stampa l = layoutCard();
    // The customer's line, then each card's.
    l.gruppo_esterno = QStringLiteral("STR(PP_STAMPA.MMCC, 4) + STR(PP_STAMPA.SSSS, 4)");
    l.testa_esterno = Testa_cliente;
    // The customer code stays in front of the card number, so two customers in a row whose cards
    // bear the same number still break into two groups.
    l.gruppo = QStringLiteral("STR(PP_STAMPA.MMCC, 4) + STR(PP_STAMPA.SSSS, 4) + STR(PP_STAMPA.NUMERO, 3)");
    // The card's amounts go in the group heading because the join repeats them on each document
    // row: summed in the detail, a card with three documents would count three times. For the same
    // reason the total is on TIMP.
    l.colonne_gruppo = {{QStringLiteral("card"), QStringLiteral("NUMERO"), 12, QStringLiteral("#0"), true},
                        {QStringLiteral("emissione"), QStringLiteral("DATAEMI"), 20, QString(), false, true},
                        {QStringLiteral("ultima rata"), QStringLiteral("DATAULT"), 20, QString(), false, true},
                        {QStringLiteral("totale card"), QStringLiteral("TOTCAR"), 25, QStringLiteral("#,0.00"), true},
                        {QStringLiteral("utilizzo"), QStringLiteral("TOTUTI"), 25, QStringLiteral("#,0.00"), true},
                        {QStringLiteral("residuo"), QStringLiteral("TOTRES"), 25, QStringLiteral("#,0.00"), true},
                        {QStringLiteral("NOTE"), QStringLiteral("NOTE"), 143}};
    l.bande = {{QStringLiteral("DOCUMENTO"), 4}};
    l.colonne = {{QStringLiteral("T"), QStringLiteral("TIPO"), 8},
                 {QStringLiteral("numero"), QStringLiteral("NDOC"), 15, QStringLiteral("#0"), true, true},
                 {QStringLiteral("data"), QStringLiteral("DDOC"), 20, QString(), false, true},
                 {QStringLiteral("imponibile"), QStringLiteral("TIMP"), 26, QStringLiteral("#,0.00"), true, true}};
    l.totale = QStringLiteral("TIMP");
    l.totale_gruppo = true;
    return Layout_stampa_xml(l);
}

void TFM_SSCLICARD::Azzera_variabili()
{
    {
        // The blockers silence the two combo boxes during the base reset only; they end with this
        // scope, so the index changes further down signal as usual.
        const QSignalBlocker b1(CB_TIPO), b2(CB_TIPOLISTA);
        Lista_stampa::Azzera_variabili();
    }
    ME_DATAINI->setDate({});
    ME_DATAFIN->setDate({});
    CB_TIPO->setCurrentIndex(1);
    CB_TIPOLISTA->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    // Branches left from an earlier run would make Istruzione join the documents again.
    m_rami.clear();
    ME_DATAELAB->setFocus();
}

// Text that fails the check comes back as a null date. Controlli then asks for the documents from
// year 0, and Etichette leaves that end of the period out.
QDate TFM_SSCLICARD::Data_valida(const ui::DateEdit *e) const
{
    return Controllo_data(e->dateText(), false, true) ? e->date() : QDate();
}

// The plain list leaves early with m_rami empty, which is what tells Istruzione to build the
// simple query. Returns false, with the form reset, when the document tables cannot be had.
bool TFM_SSCLICARD::Controlli()
{
    const bool documenti = CB_TIPOLISTA->currentIndex() == 1;
    Cambia_modello(Modello, documenti ? &TFM_SSCLICARD::Layout_documenti : &TFM_SSCLICARD::Layout_normale, {});
    m_rami.clear();
    if (!documenti)
        return true;
    // The documents of the years from the first issue date's on.
    SB_INFO->setPanelText(0, QStringLiteral(" Ripristino progressivi in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // Only the year of the first date is passed on: 15.03.2023 asks for the tables from 2023.
    const QDate dal = Data_valida(ME_DATAINI);
    std::vector<Ramo_card> tabelle;
    bool fermo = !Rami_documenti_card(dal.isValid() ? dal.year() : 0, tabelle);
    // This message is for a call that succeeded but gave no table; a failed call skips it and goes
    // straight to the common one below.
    if (!fermo && tabelle.empty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire."));
        fermo = true;
    }
    if (fermo) {
        Mostra_messaggio(Impostazioni_stampa().vuoto);
        Azzera_variabili();
        return false;
    }
    // The tables name their number and date columns differently, so each branch renames them to
    // NDOC and DDOC to make the union possible. The segno text stands right before D.TIMP: a "-"
    // there gives "-D.TIMP AS TIMP". The text in t.da follows the column list and has to bring in
    // the table under the alias D.
    std::vector<QStringList> rami;
    for (const Ramo_card &t : tabelle)
        rami.push_back(
            {QStringLiteral("SELECT D.MMCC,D.SSSS,D.NCARD,D.%1 AS NDOC,D.%2 AS DDOC,%3D.TIMP AS TIMP,"
                            "'%4' AS TIPO ")
                 .arg(QLatin1String(t.numero), QLatin1String(t.data), QLatin1String(t.segno), QLatin1String(t.tipo)) +
             t.da});
    m_rami = Unione_rami(rami);
    return true;
}

void TFM_SSCLICARD::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Fissa(QStringLiteral("C.NUMERO>0"));
    // Both halves of the code are needed; with one alone the list covers all the customers.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("C.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("C.SSSS"), Ssss());
    }
    const QDate dal = Data_valida(ME_DATAINI), al = Data_valida(ME_DATAFIN);
    // As typed: a reversed range takes no card.
    Date_come_scritte(c, p, QStringLiteral("C.DATAEMI"), dal, al);
    // A card is open while its total exceeds what was used: 100 against 60 is open, 100 against
    // 100 is closed. A null in either column meets neither test, so such a card shows up only
    // under "Tutte".
    if (CB_TIPO->currentIndex() == 1)
        c.Fissa(QStringLiteral("C.TOTCAR>C.TOTUTI"));
    else if (CB_TIPO->currentIndex() == 2)
        c.Fissa(QStringLiteral("C.TOTCAR<=C.TOTUTI"));
    const bool documenti = !m_rami.isEmpty();
    sql = QStringLiteral("SELECT C.*, UPPER(TRIM(TRIM(R.RAG_SOC)||' '||TRIM(R.DE_AGG1)||' '||TRIM(R.DE_AGG2))) "
                         "AS RAGIONE");
    if (documenti)
        sql += QStringLiteral(", M.NDOC, M.DDOC, M.TIMP, M.TIPO");
    // Outer joins keep a card whose customer is not found, and further down a card with no
    // documents, which then gives a single row with null document columns.
    sql += QStringLiteral(" FROM CLICARD C LEFT OUTER JOIN CLIENTI R ON ((R.MMCC=C.MMCC) AND (R.SSSS=C.SSSS)) ");
    if (documenti)
        sql += QStringLiteral("LEFT OUTER JOIN ( SELECT A.MMCC,A.SSSS,A.NCARD,A.NDOC,A.DDOC,A.TIMP,A.TIPO FROM ( ") +
               m_rami.join(QLatin1Char('\n')) +
               QStringLiteral(" ) A ) M ON ((M.MMCC=C.MMCC) AND (M.SSSS=C.SSSS) AND (M.NCARD=C.NUMERO)) ");
    // The layouts start a new group whenever the key changes, so the rows of a customer and of a
    // card must come together. The code after the name keeps apart two customers with the same
    // name. M.DDOC can be added only when the join exists.
    sql += c.Where() + QStringLiteral(" ORDER BY RAGIONE,C.MMCC,C.SSSS,C.DATAEMI,C.NUMERO");
    if (documenti)
        sql += QStringLiteral(",M.DDOC");
    valori = p.Valori();
}

// Either date may stand alone: with just the last one the text goes on directly with "al". With
// neither, the period stays empty.
std::vector<std::pair<QString, QString>> TFM_SSCLICARD::Etichette() const
{
    QString periodo;
    const QDate dal = Data_valida(ME_DATAINI), al = Data_valida(ME_DATAFIN);
    if (dal.isValid() || al.isValid()) {
        periodo = QStringLiteral("Periodo Emissione Card elaborato");
        if (dal.isValid())
            periodo += QStringLiteral(" dal ") + Data_testo(dal);
        if (al.isValid())
            periodo += QStringLiteral(" al ") + Data_testo(al);
    }
    return {
        {QStringLiteral("LBS_PERIODO"), periodo},
        {QStringLiteral("LBS_INTE1"), periodo},
        {QStringLiteral("LBS_INTE3"), QStringLiteral("Tipo Card : ") + CB_TIPO->currentText() + QStringLiteral("  ")},
        {QStringLiteral("LBS_TOTALE"), QStringLiteral("Totale utilizzo  ")}};
}

} // namespace vorn
