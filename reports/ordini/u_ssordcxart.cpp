/*
 * Prints order lines article by article, for customers' or suppliers' orders, from one shared form
 * whose side is fixed by a flag at construction. The flag picks the tables, the controls and the
 * SQL columns; the two classes at the end only pass it. formShow opens the tables and fills the
 * defaults, Controlli checks the dates, Istruzione turns the selections into a single SELECT with
 * bound values, and Etichette describes the same selections in the print's heading. CB_COSTO and
 * AE_LOTTO are created on the customers' side only, so shared code tests them for null before use.
 */
#include "reports/ordini/u_ssordcxart.h"

#include "reports/ordini/intestazione_articoli.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/selezione_articoli.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace vorn {

TFM_SSORDCXART *FM_SSORDCXART = nullptr;
TFM_SSORDFXART *FM_SSORDFXART = nullptr;

namespace {

// The margin of a revenue over a cost, as a percentage: of the cost for a
// loss, of the revenue for a gain; 0 unless both are above 0.
QString Margine_sql(const QString &ricavo, const QString &costo)
{
    // Revenue 80 over cost 100 gives -(100-80) = -20; revenue 100 over cost 80 gives 100-80 = 20;
    // equal amounts give 0. The outer test also keeps both divisions away from a zero divisor.
    // Both arguments are replaced in one pass and appear several times, so they should be short
    // column names rather than long expressions.
    return QStringLiteral("IIF((%1>0) AND (%2>0),IIF(%1<%2,-(100-%1/%2*100),IIF(%1>%2,100-%2/%1*100,0)),0)")
        .arg(ricavo, costo);
}

// The non-zero discounts of the fields as plain numbers joined by "+"
// ("10+5+2,5"), empty when all are 0.
QString Sconti_uniti_sql(std::initializer_list<const char *> campi)
{
    QStringList parti;
    for (const char *c : campi) {
        const QString campo = QString::fromLatin1(c);
        // Each non-zero discount brings its own leading "+", a zero or NULL one brings an empty
        // text. The %g is for the SQL PRINTF: arg() replaces only numbered markers and leaves it
        // alone. It drops trailing zeros, and the point then becomes a comma.
        parti << QStringLiteral("IIF(IFNULL(%1,0)<>0,'+'||REPLACE(PRINTF('%g',%1),'.',','),'')").arg(campo);
    }
    // Starting from the second character removes the first "+": 10, 0 and 2.5 give "+10+2,5" and
    // then "10+2,5". When all are zero the joined text is empty and stays so.
    return QStringLiteral("SUBSTR(") + parti.join(QStringLiteral("||")) + QStringLiteral(",2)");
}

} // namespace

// The flag decides the captions, the model, the built-in layout and the tables. m_conti holds the
// account the order belongs to, a customer or a supplier, while m_fornitori serves the article's
// usual supplier; on the suppliers' side both name FORNITOR but remain two separate objects, each
// with its own position.
Ordini_articoli::Ordini_articoli(QWidget *owner, bool cliente)
    : Lista_stampa(owner,
                   {.nome = cliente ? QStringLiteral("FM_SSORDCXART") : QStringLiteral("FM_SSORDFXART"),
                    .titolo = cliente ? QStringLiteral(" Ordini Clienti - per Articoli")
                                      : QStringLiteral(" Ordini Fornitori - per Articoli"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = cliente ? QStringLiteral("Ordini Clienti - per Articoli.RTM")
                                       : QStringLiteral("Ordini Fornitori - per Articoli.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Articoli in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = cliente ? &Ordini_articoli::Layout_clienti : &Ordini_articoli::Layout_fornitori,
                    // The designer left open, the selections kept.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_cliente(cliente), m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_conti(std::make_unique<Tabella>(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"))),
      m_testate(std::make_unique<Tabella>(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI")))
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    // The article panel works on tables owned by this form, which therefore have to exist before
    // it. It adds its rows through the callback to Riga, so they are part of this form's page and
    // can be moved by Sposta_riga like the others.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori,
        // The usual supplier sought by its pair, else the list "Fornitori";
        // the status lists by their own titles.
        Selezione_articoli::Impostazioni{.mezzi = false,
                                         .ordini = 2,
                                         .fornitore_forab = true,
                                         .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Generica,
                                         .lista_articoli_generica = true,
                                         .codici_generici = true,
                                         .liste_codice_descrizione = true},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    Primo_campo_da(Pannello->CB_TIPOORD);
    Riga(QString(), {Image4});
    Campi_cliente(m_conti.get(), cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore ordine"));
    // The suppliers' side reuses the controls of the customer selection. The members keep their
    // names and only the object names change, so a search by name must look for BTR_FORNITORE and
    // LB_D_FORNITORE there, while code goes on using BTR_CLIENTE and LB_D_CLIENTE.
    if (!cliente) {
        Lato_fornitori(m_conti.get(), QStringLiteral("Fornitore ordine"));
        BTR_CLIENTE->setObjectName(QStringLiteral("BTR_FORNITORE"));
        BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il fornitore"));
        LB_D_CLIENTE->setObjectName(QStringLiteral("LB_D_FORNITORE"));
    } else {
        // The agent's fields are built for customers' orders only; this is why Agente() is read
        // further down only after m_cliente.
        m_lista_agenti = Lista_agenti::Nome_codice;
        Campi_agente(m_agenti.get(), false, QStringLiteral("Agente ordine"));
    }
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Da data"), {ME_DATAINI, new QLabel(QStringLiteral("A data"), dxTS_DATI), ME_DATAFIN});
    ME_DATACONINI = Data("ME_DATACONINI");
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga(QStringLiteral("Da data consegna"),
         {ME_DATACONINI, new QLabel(QStringLiteral("A data consegna"), dxTS_DATI), ME_DATACONFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    CB_STATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_STATO"));
    // The sequence is tied to kStati in Istruzione, which is indexed by the position chosen here;
    // position 0, "Tutti", adds no condition.
    CB_STATO->addItems({QStringLiteral("Tutti"), QStringLiteral("Inserito"), QStringLiteral("Parzialmente evaso"),
                        cliente ? QStringLiteral("Inserito e Parz.evaso") : QStringLiteral("Inserito e Parz. evaso"),
                        QStringLiteral("Evaso")});
    Riga(QStringLiteral("Stato"), {CB_STATO});
    if (cliente) {
        CB_COSTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_COSTO"));
        // Same sequence as kCosti in Campo_costo: an entry moved here without moving its column
        // there would calculate on another cost.
        CB_COSTO->addItems({QStringLiteral("Costo Medio"), QStringLiteral("Costo Ultimo"),
                            QStringLiteral("Costo Vecchio"), QStringLiteral("Costo Ordinato")});
        Riga(QStringLiteral("Ricarico da"), {CB_COSTO});
        AE_LOTTO = Numero("AE_LOTTO", 6);
        Riga(QStringLiteral("N° Lotto"), {AE_LOTTO});
    }
    // Tab and Enter: the range, the print date, the article filters (group
    // before the usual supplier), the customer and agent, the dates; the
    // order's supplier after the series.
    const Selezione_articoli &s = *Pannello;
    std::vector<QWidget *> giro{s.CB_TIPOORD, s.ED_CODICEINI, s.ED_CODICEFIN, ME_DATAELAB};
    for (const char *nome : {"ED_CATEGORIA", "ED_TIPO_PROD", "ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC",
                             "ED_STATUSD", "ED_GRUPPO"})
        giro.push_back(s.Filtro(QString::fromLatin1(nome)));
    // Two pairs of similar name: those of the panel are the article's usual supplier, while
    // AE_MMCC and AE_SSSS without the prefix are the account of the order.
    giro.insert(giro.end(), {s.AE_MMCC, s.AE_SSSS});
    if (cliente)
        giro.insert(giro.end(), {AE_MMCC, AE_SSSS, AE_COD_AGE});
    giro.insert(giro.end(), {ME_DATAINI, ME_DATAFIN, ME_DATACONINI, ME_DATACONFIN, ED_SIGLA});
    if (!cliente)
        giro.insert(giro.end(), {AE_MMCC, AE_SSSS});
    giro.push_back(CB_STATO);
    if (cliente)
        giro.insert(giro.end(), {CB_COSTO, AE_LOTTO});
    Ordine_campi(giro);
    // Taken from the finished list, because the last field depends on the side: AE_LOTTO for
    // customers, CB_STATO for suppliers.
    Ultimo_campo_da(giro.back());
    // These moves make the rows on the page follow the same sequence as the keyboard. The panel's
    // supplier row goes by the name AE_MMCC_FORAB, which keeps it apart from the order's own
    // AE_MMCC.
    Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
    Sposta_riga("AE_MMCC_FORAB", "ED_GRUPPO");
    if (!cliente)
        Sposta_riga("AE_MMCC", "ED_SIGLA");
    resize(820, 600);
}

Ordini_articoli::~Ordini_articoli() = default;

// The defaults are set after the opening, because the dates proposed are read from the order
// headers. If the opening fails nothing is filled in and the form is not shown.
bool Ordini_articoli::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    std::vector<Tabella *> t{&Ditta(), m_articoli.get(), m_fornitori.get(), m_testate.get()};
    if (m_cliente)
        t.insert(t.end(), {m_conti.get(), m_agenti.get()});
    if (!Apri_archivi(false, t, {}, catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

void Ordini_articoli::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // The clearing can be asked for while the headers are still closed; it then stops at the
    // base's part and touches neither the panel nor the dates.
    if (!m_testate->IsOpen())
        return;
    Pannello->Azzera();
    Tabella &o = *m_testate;
    o.Refresh();
    // The first and last records in this order supply the proposed period, so the method relies on
    // order 3 running by date. With no orders at all both ends are at Eof and the dates are left
    // null.
    o.SetOrder(3);
    o.GoTop();
    ME_DATAINI->setDate(o.Eof() ? QDate() : o.GetDate("DATA"));
    o.GoBottom();
    ME_DATAFIN->setDate(o.Eof() ? QDate() : o.GetDate("DATA"));
    Pannello->CB_TIPOORD->setFocus();
}

// The panel's fields sit on this form, so their exit arrives here and has to be passed on for the
// panel to react to it.
void Ordini_articoli::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

int Ordini_articoli::Lista_clienti(Tabella &t)
{
    return m_cliente
               ? Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Cliente"), QStringLiteral("Cliente"), true)
               : Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Fornitori"), QStringLiteral("Fornitore"), true);
}

bool Ordini_articoli::Controlli()
{
    return Date_in_ordine(ME_DATAINI, ME_DATAFIN);
}

// Gives the article column behind the chosen cost. The clamp turns a combo box with no selection
// into the first column, and a missing combo box counts as 0. The result is joined to the SQL as
// text, which is possible because it can only be one of these four constants.
QString Ordini_articoli::Campo_costo() const
{
    static const char *const kCosti[] = {"A.COS_MED_PO", "A.COSTO_ULT", "A.COSTO_OLD", "A.COSTO_ORD"};
    return QString::fromLatin1(kCosti[std::clamp(CB_COSTO ? CB_COSTO->currentIndex() : 0, 0, 3)]);
}

// Builds the statement from the inside out. The inner SELECT reads the lines (R) with their header
// (O), article (A) and account (K); for customers a level X adds the net revenues and a level Y
// the margins, since a column alias cannot be reused in the same SELECT list that defines it. The
// values typed by the user are collected in p and returned apart from the text.
void Ordini_articoli::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const QString area = Sessione_corrente().Area_1;
    // Table names pass through the working area of the session, so all four joined tables are
    // taken from the same one.
    const auto tabella = [&area](const QString &n) { return Tabella_anno_sql(n, area); };
    const QString righe = m_cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF");
    const QString testate = m_cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR");
    const QString conti = m_cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR");
    // Lines with these units keep their quantity and amount, but their cost value is set to 0
    // further down, and with it their margin.
    const QString omaggio = QStringLiteral("(UPPER(TRIM(R.UM)) IN ('SM','OM','IM'))");
    // The ordered and delivered values by the header's discounts.
    const QString ordinato = Valore_residuo_sql(Regola_valore::Cascata, m_cliente, QStringLiteral("R"),
                                                QStringLiteral("O"), {}, QStringLiteral("R.QTAORD"));
    const QString consegnato = Valore_residuo_sql(Regola_valore::Cascata, m_cliente, QStringLiteral("R"),
                                                  QStringLiteral("O"), {}, QStringLiteral("R.QTACONS"));
    // The header's discounts have the same names as the line's, so they are given an O in front;
    // without it the X.* and Y.* of the outer levels would carry two columns of one name.
    QString interna = QStringLiteral("SELECT R.NUMERO,R.DATA,R.ARTICOLO,R.PREZZO,R.SCONTO1,R.SCONTO2,R.SCONTOLIST,") +
                      (m_cliente ? QStringLiteral("R.PROVV,") : QString()) +
                      QStringLiteral("R.SIGLA_ORD,R.MMCC,R.SSSS,R.UM,R.QTAORD,R.QTACONS,") + ordinato +
                      QStringLiteral(" AS IMPORTO,") + consegnato + QStringLiteral(" AS IMPORTOCON,");
    if (m_cliente) {
        // A missing cost counts as 0. VALCOS is the ordered quantity by the cost, 12 pieces at
        // 3.50 giving 42, and 0 when cost or quantity is 0 or the unit is one of the three above.
        // A NULL unit makes the test NULL, which IIF treats as false, so such a line is costed
        // normally.
        const QString costo = QStringLiteral("IFNULL(") + Campo_costo() + QStringLiteral(",0)");
        interna += QStringLiteral("O.DATACON,UPPER(A.[DESC]) AS DESCART,") + costo +
                   QStringLiteral(" AS COSTO,IFNULL(A.PREMIO,0) AS PREMIO,K.RAG_SOC,O.SCONTO1 AS OSCONTO1,"
                                  "O.SCONTO2 AS OSCONTO2,O.SCONTOPAG AS OSCONTOPAG,IIF((") +
                   costo + QStringLiteral("=0) OR (R.QTAORD=0) OR ") + omaggio + QStringLiteral(",0,R.QTAORD*") +
                   costo + QStringLiteral(") AS VALCOS,") +
                   Sconti_uniti_sql({"O.SCONTO1", "O.SCONTO2", "O.SCONTOPAG"}) + QStringLiteral(" AS SCONTIORD,") +
                   Sconti_uniti_sql({"R.SCONTO1", "R.SCONTO2", "R.SCONTOLIST"}) + QStringLiteral(" AS SCONTIRIG");
    } else {
        interna += QStringLiteral("UPPER(A.[DESC]) AS DESCART,K.RAG_SOC,R.CONSEGNA,O.SCONTOPAG AS OSCONTOPAG,") +
                   Sconti_uniti_sql({"R.SCONTO1", "R.SCONTO2", "R.SCONTOLIST"}) + QStringLiteral(" AS SCONTIRIG");
    }
    // Outer joins keep a line whose article or account is no longer found, with NULL in those
    // columns; a filter on one of those tables then drops it. The header is matched on number and
    // date together, not on the number alone.
    interna += QStringLiteral(" FROM ") + tabella(righe) + QStringLiteral(" R LEFT OUTER JOIN ") + tabella(testate) +
               QStringLiteral(" O ON ((R.NUMERO=O.NUMERO) AND (R.DATA=O.DATA)) LEFT OUTER JOIN ") +
               tabella(QStringLiteral("ARTICOLI")) + QStringLiteral(" A ON (R.ARTICOLO=A.CODICE) LEFT OUTER JOIN ") +
               tabella(conti) + QStringLiteral(" K ON ((R.MMCC=K.MMCC) AND (R.SSSS=K.SSSS)) ");
    Parametri_sql p;
    // The conditions object writes its values into p as each filter is added, so text and values
    // grow together; p.Valori() is read only once all filters are in.
    Condizioni_sql c(p);
    const Valori_selezione_articoli v = Pannello->Valori();
    Condizioni_articoli(c, v, QStringLiteral("A"), QStringLiteral("R.ARTICOLO"));
    c.Intervallo_date(QStringLiteral("R.DATA"), ME_DATAINI->date(), ME_DATAFIN->date(), Date_vuote::Prime);
    c.Fissa(QStringLiteral("R.TIPO='A'"));
    if (m_cliente && Agente() > 0)
        c.Uguale_intero(QStringLiteral("O.CODAGE"), Agente());
    // The state is judged on the quantities of the single line. With 10 ordered, 0 delivered
    // matches positions 1 and 3, 4 delivered matches 2 and 3, and 10 or more delivered matches 4.
    static const char *const kStati[] = {nullptr, "(R.QTAORD>0) AND (R.QTACONS=0)",
                                         "(R.QTAORD>R.QTACONS) AND (R.QTACONS>0)", "R.QTAORD>R.QTACONS",
                                         "R.QTAORD<=R.QTACONS"};
    // The range test keeps out the null at position 0 and the -1 of an empty selection.
    if (const int s = CB_STATO->currentIndex(); s > 0 && s < 5)
        c.Fissa(QString::fromLatin1(kStati[s]));
    if (AE_LOTTO)
        if (const int l = Stringa_in_intero(AE_LOTTO->text()); l > 0)
            c.Uguale_intero(QStringLiteral("R.LOTTO"), l);
    c.Uguale_testo(QStringLiteral("R.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    // The account counts only when both halves of its code are given; one half alone is ignored,
    // and Etichette applies the same test before naming it.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("R.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("R.SSSS"), Ssss());
    }
    // The delivery date is on the order header for customers but on the single line for suppliers,
    // where lines of one order can therefore fall on different sides of the range.
    c.Intervallo_date(m_cliente ? QStringLiteral("O.DATACON") : QStringLiteral("R.CONSEGNA"), ME_DATACONINI->date(),
                      ME_DATACONFIN->date(), Date_vuote::Prime);
    interna += c.Where();
    const QString ordine = v.ordine == 2 ? QStringLiteral(" ORDER BY Y.DESCART,Y.NUMERO,Y.DATA")
                                         : QStringLiteral(" ORDER BY Y.ARTICOLO,Y.NUMERO,Y.DATA");
    if (m_cliente) {
        // The revenue net of the commission, and of the premium; their
        // margins over the lines' cost.
        const QString ricavo = QStringLiteral("IIF((X.PROVV>0) AND (X.IMPORTO<>0),X.IMPORTO-X.IMPORTO*X.PROVV/100,"
                                              "X.IMPORTO)");
        // With IMPORTO 200, PROVV 5 and PREMIO 10, RICAVO is 190 and RICAVOP is 190 less 10%, so
        // 171. Against a VALCOS of 150 the margins are about 21.05 and 12.28. An article without a
        // premium has RICAVOP 0, and so MARGINEP 0 as well.
        const QString premio = QStringLiteral("IIF(X.PREMIO>0,(") + ricavo + QStringLiteral(")-(") + ricavo +
                               QStringLiteral(")*X.PREMIO/100,0)");
        sql = QStringLiteral("SELECT Y.*,") + Margine_sql(QStringLiteral("Y.RICAVO"), QStringLiteral("Y.VALCOS")) +
              QStringLiteral(" AS MARGINE,") + Margine_sql(QStringLiteral("Y.RICAVOP"), QStringLiteral("Y.VALCOS")) +
              QStringLiteral(" AS MARGINEP FROM (SELECT X.*,") + ricavo + QStringLiteral(" AS RICAVO,") + premio +
              QStringLiteral(" AS RICAVOP FROM (") + interna + QStringLiteral(") X) Y") + ordine;
    } else {
        // Suppliers have no calculated levels; the wrapping is there so that the ORDER BY, written
        // on Y, suits both sides.
        sql = QStringLiteral("SELECT Y.* FROM (") + interna + QStringLiteral(") Y") + ordine;
    }
    valori = p.Valori();
}

int Ordini_articoli::Tag() const
{
    return Pannello->CB_TIPOORD->currentIndex();
}

// Repeats in words the filters that Istruzione applies, under the same conditions, so that the
// heading names an account, agent or lot only when it really limited the lines. A filter added to
// the SQL needs its text here too.
std::vector<std::pair<QString, QString>> Ordini_articoli::Etichette() const
{
    const Valori_selezione_articoli v = Pannello->Valori();
    QString inte2 = QStringLiteral("Da Data Consegna : ") + ME_DATACONINI->text() +
                    QStringLiteral(" a Data Consegna : ") + ME_DATACONFIN->text() + QStringLiteral("   ");
    inte2 += Testo_filtri_articoli(*this, v);
    QString inte3 = Testo_gruppo_fornitore(*this, v, QStringLiteral("Fornitore : "), ED_SIGLA->text());
    if (Mmcc() > 0 && Ssss() > 0)
        inte3 += (m_cliente ? QStringLiteral("Cliente : ") : QStringLiteral("Fornitore ordine : ")) +
                 LB_D_CLIENTE->text().trimmed() + QStringLiteral("  ");
    if (m_cliente && Agente() > 0)
        inte3 += QStringLiteral("Agente : ") + AE_COD_AGE->text() + u'/' + LB_D_COD_AGE->text() + QStringLiteral("   ");
    if (AE_LOTTO && Stringa_in_intero(AE_LOTTO->text()) > 0)
        inte3 += QStringLiteral("N° Lotto : ") + AE_LOTTO->text().trimmed() + QStringLiteral("   ");
    inte3 += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("  ");
    // Present only where the combo box exists, on the customers' side, because the suppliers'
    // print carries no cost or margin.
    if (CB_COSTO)
        inte3 += QStringLiteral("Ricarico da : ") + CB_COSTO->currentText() + QStringLiteral("  ");
    return {{QStringLiteral("LBS_INTEPER"), QStringLiteral("Periodo elaborato dal ") + ME_DATAINI->text() +
                                                QStringLiteral(" al ") + ME_DATAFIN->text()},
            {QStringLiteral("LBS_INTE1"),
             QStringLiteral("Da codice : ") + v.da.trimmed() + QStringLiteral(" a codice : ") + v.a.trimmed()},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_INTE3"), inte3}};
}

TFM_SSORDCXART::TFM_SSORDCXART(QWidget *owner) : Ordini_articoli(owner, true) {}

TFM_SSORDCXART::~TFM_SSORDCXART()
{
    // The global is cleared only when it points to this very form, so destroying one instance does
    // not wipe the pointer to another, and no pointer to a destroyed form is left behind.
    if (FM_SSORDCXART == this)
        FM_SSORDCXART = nullptr;
}

TFM_SSORDFXART::TFM_SSORDFXART(QWidget *owner) : Ordini_articoli(owner, false) {}

TFM_SSORDFXART::~TFM_SSORDFXART()
{
    if (FM_SSORDFXART == this)
        FM_SSORDFXART = nullptr;
}

} // namespace vorn
