/*
 * Lists customer or supplier orders partner by partner, on a grid and in print, with one form
 * class serving both sides through m_cliente. Istruzione selects the partners; Interroga runs that
 * query through the base form, lets Genera_righe write a row per accepted order line into a work
 * table, and reads that table back as lines or as totals per order. Cambia_arrivato returns from a
 * grid row to the original line through the record number kept in PUNTA. For the print,
 * Pipeline_stampa moves the partner, order and payment tables along with the rows. formShow must
 * have opened the tables before any of this runs.
 */
#include "reports/riepiloghi/ordini_partner.h"

#include "reports/comune/conferma_arrivato.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn {

// The tables of the form. The constructor picks the customer or the supplier file for the first
// four roles, so the rest of the code uses one set of names for both; the other tables do not
// depend on the side.
struct Ordini_partner::Tabelle
{
    explicit Tabelle(bool cliente)
        : conti(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR")),
          testate(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")),
          righe(cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")),
          lavoro(cliente ? QStringLiteral("_ORDXCLI") : QStringLiteral("_ORDXFOR"))
    {
    }
    Tabella conti, testate, righe, lavoro;
    Tabella articoli{QStringLiteral("ARTICOLI")}, mezzi{QStringLiteral("MEZZI")}, artvar{QStringLiteral("ARTVAR")},
        condpag{QStringLiteral("CONDPAG")}, catalogo{QStringLiteral("TABM2")};
};

namespace {

// The cost fields of the articles and of the vehicles by "Ricarico da".
const char *const kCosti_articolo[] = {"COS_MED_PO", "COSTO_ULT", "COSTO_OLD", "COSTO_ORD"};
// Both lists are indexed by CB_COSTO, so their entries must follow the order of its items: index
// 1, "Costo Ultimo", reads COSTO_ULT for an article and COSTO for a vehicle.
const char *const kCosti_mezzo[] = {"COSTOMEDIO", "COSTO", "COSTO_OLD", "COSTO_ORD"};

// The work table's fields after the line's own, as the lists read them.
Nuova_tabella_lavoro tabellaLavoro(bool cliente)
{
    Nuova_tabella_lavoro n{.cartella = Sessione_corrente().Area_comune_2,
                           .file = cliente ? QStringLiteral("_ORDXCLI.DBF") : QStringLiteral("_ORDXFOR.DBF")};
    // Name, type, width and decimals go into four parallel lists; adding a field through this one
    // call keeps them the same length. DBF field names cannot exceed ten characters.
    auto campo = [&n](const char *nome, char tipo, int larghezza, int decimali = 0) {
        n.nomi << QString::fromLatin1(nome);
        n.tipi.push_back(tipo);
        n.larghezze.push_back(larghezza);
        n.decimali.push_back(decimali);
    };
    campo("NUMERO", 'N', 6);
    campo("DATA", 'D', 8);
    campo("ARTICOLO", 'C', 20);
    campo("DESC", 'C', 90);
    campo("UM", 'C', 2);
    campo("IVA", 'C', 4);
    campo("QTAORD", 'N', 13, 3);
    campo("PREZZO", 'N', 15, 4);
    campo("SCONTO1", 'N', 5, 2);
    campo("SCONTO2", 'N', 5, 2);
    if (cliente)
        campo("PROVV", 'N', 5, 2);
    campo("QTACONS", 'N', 13, 3);
    campo("DETTAGLIO", 'N', 4);
    campo("SCONTOLIST", 'N', 5, 2);
    campo("IMPORTO", 'N', 15, 2);
    campo("COLORE", 'N', 2);
    campo("TAGLIA", 'N', 2);
    campo("TIPO", 'C', 1);
    if (cliente)
        campo("TELAIO", 'C', 20);
    campo("MMCC", 'N', 4);
    campo("SSSS", 'N', 4);
    campo("SIGLA_ORD", 'C', 3);
    campo("IMPORTOCON", 'N', 15, 2);
    campo("RAG_SOC", 'C', 30);
    if (cliente) {
        campo("STATUS", 'C', 2);
        campo("DE_AGG1", 'C', 30);
        campo("DE_AGG2", 'C', 30);
    }
    // VALORD and VALCON receive the same figures as IMPORTO and IMPORTOCON; the summary query in
    // Interroga adds up these two.
    campo("VALORD", 'N', 15, 2);
    campo("VALCON", 'N', 15, 2);
    campo("STATO", 'C', 1);
    if (cliente) {
        campo("COSTO", 'N', 15, 2);
        campo("RICAVO", 'N', 15, 2);
        campo("RICAVOPRE", 'N', 15, 2);
        campo("RICARICO", 'N', 15, 2);
        campo("RICARICOPR", 'N', 15, 2);
        campo("ARRIVATO", 'C', 1);
    }
    campo("PUNTA", 'N', 6);
    if (cliente)
        campo("PUNTADET", 'N', 6);
    else
        campo("CONSEGNA", 'D', 8);
    return n;
}

QString testoValore(const QVariant &v, const QString &um)
{
    // For some units of measure a text may take the place of the amount. The test is isNull and
    // not isEmpty, so an empty but non-null text is also shown as it is.
    const QString omaggio = Testo_importo_riga(QString(), um);
    if (!omaggio.isNull())
        return omaggio;
    return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}).trimmed();
}

// Text in this form sorts like the date itself, and the eight blanks of a missing date sort before
// the digits. The same form ends the search keys of orders and lines, so its width must stay at
// eight.
QString chiaveData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

// A date (yyyymmdd, an empty one eight blanks) within the range's valid ends.
bool dataNelRange(const QDate &d, const QDate &da, const QDate &a)
{
    const QString k = chiaveData(d);
    // Both ends are included. A missing date passes while only an end is set, but fails once there
    // is a start, since eight blanks come before "20240101". Without an end the limit is 20991231.
    return (!da.isValid() || k >= chiaveData(da)) && k <= chiaveData(a.isValid() ? a : QDate(2099, 12, 31));
}

QDate valida(const ui::DateEdit *e)
{
    return e->date().isValid() ? e->date() : QDate();
}

} // namespace

// Works out the figures of one line, each from those before it, so the order of the steps matters.
// An importo of 100 with qtaord 10, qtacons 4, costo_unitario 6, provv 5 and premio 10 gives
// consegnato 40, costo 60, ricavo 95, ricavo_premio 85.50, ricarico 58.33 and ricarico_premio
// 42.50.
Valori_riga_partner Valori_riga_ordine(double importo, double qtaord, double qtacons, double costo_unitario,
                                       double provv, double premio, bool varia)
{
    Valori_riga_partner v;
    v.valore = importo;
    v.consegnato = importo != 0 && qtaord != 0 ? Arrotonda(2, importo / qtaord * qtacons) : 0;
    v.costo = costo_unitario != 0 ? Arrotonda(2, costo_unitario * qtaord) : 0;
    // With varia set ricavo is not computed, and the steps below, which need a ricavo other than
    // zero, are skipped with it.
    if (importo != 0 && !varia)
        v.ricavo = provv > 0 ? Arrotonda(2, importo - provv * importo / 100) : importo;
    if (v.ricavo != 0)
        v.ricavo_premio = premio > 0 ? Arrotonda(2, v.ricavo - v.ricavo * premio / 100) : v.ricavo;
    // Both figures are needed: without a cost this would divide by zero, without a ricavo it would
    // show -100 per cent.
    if (v.ricavo != 0 && v.costo != 0)
        v.ricarico = Arrotonda(2, (v.ricavo - v.costo) / v.costo * 100);
    if (v.ricavo_premio != 0 && v.costo != 0)
        v.ricarico_premio = Arrotonda(2, (v.ricavo_premio - v.costo) / v.costo * 100);
    return v;
}

// Builds the filters first, then the grid page, then the field order. The two sides differ in more
// than labels: CB_COSTO and the columns ARRIVATO, TELAIO, PUNTA, TIPO and PUNTADET exist for
// customers only, so code using them must check m_cliente or the pointer first.
Ordini_partner::Ordini_partner(QWidget *owner, bool cliente)
    : Lista_stampa(owner,
                   {.nome = cliente ? QStringLiteral("FM_SSORDCXCLI") : QStringLiteral("FM_SSORDFXFOR"),
                    .titolo = cliente ? QStringLiteral(" Ordini Clienti - per Clienti")
                                      : QStringLiteral(" Ordini Fornitori - per Fornitori"),
                    .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = cliente ? QStringLiteral("Ordini Clienti - per Cliente.RTM")
                                       : QStringLiteral("Ordini Fornitori - per Fornitore.RTM"),
                    .personale = false,
                    .excel = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."),
                    .margini = true,
                    .interno = [cliente] { return Layout_dettaglio(cliente); },
                    .gruppi = {0, 1},
                    // The designer left open; the form cleared.
                    .designer_aperto = true,
                    // The supplier list keeps its groups as they were after a print.
                    .espandi_dopo_stampa = cliente}),
      m_cliente(cliente), m_t(std::make_unique<Tabelle>(cliente))
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_RAGGRUPPA =
        Comando("TB_RAGGRUPPA", cliente ? QStringLiteral(" Raggruppa il dettaglio") : QStringLiteral(" Raggruppa"),
                QStringLiteral("Raggruppa il dettaglio"));
    TB_ESPANDE = Comando("TB_ESPANDE", cliente ? QStringLiteral(" Espande il dettaglio") : QStringLiteral(" Espande"),
                         QStringLiteral("Espande il dettaglio"));
    m_partner = Pannello_partner(cliente, Selezione_partner::Filtri_ordini(cliente), Image4,
                                 Aspetto_partner{.spegni_altro_modo = true, .lista_semplice = true});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems(
        {cliente ? QStringLiteral("Salto pagina tra clienti") : QStringLiteral("Salto pagina tra fornitori"),
         QStringLiteral("Normale")});
    CB_RIEPILOGA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_RIEPILOGA"));
    CB_RIEPILOGA->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Tipo lista"),
         {CB_TIPOLISTA, new QLabel(QStringLiteral("Lista riepilogativa"), dxTS_DATI), CB_RIEPILOGA});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    CB_STATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_STATO"));
    // Controlli and Genera_righe test the index, not the text: 0 takes all states, 1 state I, 2
    // state P, 3 either of them, 4 state E. An item inserted in between would shift these
    // meanings.
    CB_STATO->addItems({QStringLiteral("Tutti"), QStringLiteral("Inserito"), QStringLiteral("Parzialmente evaso"),
                        cliente ? QStringLiteral("Inserito e Parz.evaso") : QStringLiteral("Inserito e Parz. easo"),
                        QStringLiteral("Evaso")});
    Riga(QStringLiteral("Sigla"), {ED_SIGLA, new QLabel(QStringLiteral("Stato"), dxTS_DATI), CB_STATO});
    if (cliente) {
        CB_COSTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_COSTO"));
        CB_COSTO->addItems({QStringLiteral("Costo Medio"), QStringLiteral("Costo Ultimo"),
                            QStringLiteral("Costo Vecchio"), QStringLiteral("Costo Ordinato")});
        Riga(QStringLiteral("Ricarico da"), {CB_COSTO});
    }
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"),
         {ME_DATAINI, new QLabel(QStringLiteral("Data finale"), dxTS_DATI), ME_DATAFIN});
    ME_DATACONINI = Data("ME_DATACONINI");
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga(QStringLiteral("Data consegna iniziale"),
         {ME_DATACONINI, new QLabel(QStringLiteral("Data consegna finale"), dxTS_DATI), ME_DATACONFIN});
    AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
    AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
    Riga(QStringLiteral("Numero iniziale"),
         {AE_NUMEROINI, new QLabel(QStringLiteral("Numero finale"), dxTS_DATI), AE_NUMEROFIN});

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza);
    };
    // RAG_SOC and NUMERO must remain the first two columns, since the print options above group by
    // positions 0 and 1. The number after each title is the band, an index into bande below.
    std::vector<ui::GridColumn> c{col("RAG_SOC", cliente ? "Cliente" : "Fornitore", 0, 'C', 200),
                                  col("NUMERO", "Ordine", 0, 'N', 60), col("ARTICOLO", "codice", 0, 'C', 140),
                                  col("DESC", "descrizione", 0, 'C', 260)};
    if (cliente)
        c.push_back(col("ARRIVATO", "A", 0, 'C', 25));
    for (ui::GridColumn x : {col("QTAORD", "ordinata", 1, 'N', 90), col("QTACONS", "consegnata", 1, 'N', 90),
                             col("IMPORTO", "ordinato", 2, 'N', 110), col("IMPORTOCON", "consegnato", 2, 'N', 110)})
        c.push_back(std::move(x));
    if (cliente)
        c.push_back(col("TELAIO", "telaio", 3, 'C', 130));
    for (ui::GridColumn x : {col("DATA", "data", 3, 'D', 80), col("MMCC", "mmcc", 3, 'N', 45),
                             col("SSSS", "ssss", 3, 'N', 45), col("UM", "um", 3, 'C', 30)})
        c.push_back(std::move(x));
    // The arrived mark's keys: customer lines only.
    if (cliente)
        for (ui::GridColumn x : {col("PUNTA", "punta", 3, 'N', 60), col("TIPO", "tipo", 3, 'C', 30)})
            c.push_back(std::move(x));
    c.push_back(col("DETTAGLIO", "dettaglio", 3, 'N', 45));
    if (cliente)
        c.push_back(col("PUNTADET", "puntadet", 3, 'N', 60));
    for (ui::GridColumn &x : c) {
        const QString f = x.field;
        // Hidden columns still carry data: the group headings read RAG_SOC, MMCC, SSSS, NUMERO and
        // DATA, the amounts read UM, and Cambia_arrivato reads PUNTA, PUNTADET, TIPO and
        // DETTAGLIO.
        x.visible = !(f == u"RAG_SOC" || f == u"NUMERO" || f == u"DATA" || f == u"MMCC" || f == u"SSSS" || f == u"UM" ||
                      f == u"PUNTA" || f == u"PUNTADET" || f == u"TIPO" || f == u"DETTAGLIO");
        if (f == u"QTAORD" || f == u"QTACONS") {
            x.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999999999,999"), .decimali = 3})
                    .trimmed();
            };
            Piede_somma(x);
            x.summaryText = [](double s) {
                return s == 0 ? QString() : QString::number(s, 'f', 3).replace(u'.', u',');
            };
        }
        if (f == u"IMPORTO" || f == u"IMPORTOCON") {
            // The text depends on the row's UM as well as on the value, so it is made from the
            // whole row. f is captured by copy because the function is still called after the loop
            // has ended.
            x.rowText = [f](const ui::GridRow &r) {
                return testoValore(r.value(f), r.value(QStringLiteral("UM")).toString());
            };
            Piede_somma(x);
        }
        // The headings are made from the row and not from the grouped value, to add what
        // identifies the group: the name is followed by " - 401/23", and the order below reads
        // "123 del 05.03.2024".
        if (f == u"RAG_SOC")
            x.groupRowText = [](const QVariant &, const ui::GridRow &r) {
                return r.value(QStringLiteral("RAG_SOC")).toString().trimmed() + QStringLiteral(" - ") +
                       QString::number(r.value(QStringLiteral("MMCC")).toInt()) + QLatin1Char('/') +
                       QString::number(r.value(QStringLiteral("SSSS")).toInt());
            };
        if (f == u"NUMERO")
            x.groupRowText = [](const QVariant &, const ui::GridRow &r) {
                return QString::number(r.value(QStringLiteral("NUMERO")).toInt()) + QStringLiteral(" del ") +
                       r.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
            };
    }
    std::vector<ui::GridBand> bande{{cliente ? QStringLiteral(" Cliente") : QStringLiteral(" Fornitore")},
                                    {QStringLiteral("QTA'")},
                                    {QStringLiteral("VALORE")},
                                    {QString(), false, cliente}};
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), g, std::move(c), std::move(bande));
    v->addWidget(lista->griglia);
    // The plain pointer is taken before Imposta_griglia receives the list, as lista is empty after
    // the move. The click handler below goes on using it.
    Lista_selezione *l = lista.get();
    Imposta_griglia(std::move(lista), v->parentWidget());
    // The grid's own group commands stay hidden and do the work; the form's two buttons only pass
    // their clicks on to them. Esegui shows those buttons when there is a result.
    const auto [raggruppa, espande] = Comandi_gruppi("TB_RAGGRUPPA_GRIGLIA", "TB_ESPANDE_GRIGLIA");
    Mostra_comando(raggruppa, false);
    Mostra_comando(espande, false);
    QObject::connect(TB_RAGGRUPPA, &QToolButton::clicked, raggruppa, &QToolButton::click);
    QObject::connect(TB_ESPANDE, &QToolButton::clicked, espande, &QToolButton::click);
    // A click counts only in the ARRIVATO column; inputKeyDown gives Enter the same effect there.
    if (cliente)
        QObject::connect(l->griglia, &QAbstractItemView::clicked, this, [this, l](const QModelIndex &i) {
            if (i.column() == l->Colonna(QStringLiteral("ARRIVATO")))
                Cambia_arrivato(i);
        });
    resize(900, 680);
    Primo_campo_da(m_partner->CB_TIPOORD);
    // Tab and Enter: the print date after "Lista riepilogativa"; per
    // supplier the dates and numbers before the series and the state. Enter
    // on the last field goes back to the ordering.
    if (cliente) {
        Ordine_campi({"CB_RIEPILOGA", "ME_DATAELAB", "ED_SIGLA", "CB_STATO", "CB_COSTO", "ME_DATAINI", "ME_DATAFIN",
                      "ME_DATACONINI", "ME_DATACONFIN", "AE_NUMEROINI", "AE_NUMEROFIN"});
        Ultimo_campo_da(AE_NUMEROFIN);
        Sposta_riga("ME_DATAELAB", "CB_RIEPILOGA");
    } else {
        Ordine_campi({"CB_RIEPILOGA", "ME_DATAELAB", "ME_DATAINI", "ME_DATAFIN", "AE_NUMEROINI", "AE_NUMEROFIN",
                      "ME_DATACONINI", "ME_DATACONFIN", "ED_SIGLA", "CB_STATO"});
        Ultimo_campo_da(CB_STATO);
        Sposta_riga("ME_DATAELAB", "CB_RIEPILOGA");
        Sposta_riga("AE_NUMEROINI", "ME_DATAFIN");
        Sposta_riga("ED_SIGLA", "ME_DATACONFIN");
    }
}

// Defined here because destroying m_t needs the full definition of Tabelle, which is in this file.
Ordini_partner::~Ordini_partner() = default;

// The work table is created first and opened last, after the archives; the chain of tests stops at
// the first failure. Azzera_variabili has to follow, because it empties the work table.
bool Ordini_partner::formShow()
{
    Tabelle &t = *m_t;
    std::vector<Tabella *> tabelle{&Ditta(), &t.conti, &t.testate, &t.righe, &t.artvar, &t.condpag};
    // Articles and vehicles serve only the cost figures, so for suppliers they stay closed. That
    // is why Genera_righe asks IsOpen before it refreshes or orders them.
    if (m_cliente) {
        tabelle.push_back(&t.articoli);
        tabelle.push_back(&t.mezzi);
    }
    if (!Crea_tabella_lavoro(t.lavoro, tabellaLavoro(m_cliente)) ||
        !Apri_archivi(false, tabelle, {}, t.catalogo, true) || !Apri_tabella(t.lavoro, true))
        return false;
    Azzera_variabili();
    return true;
}

void Ordini_partner::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // Reopened in case it was closed in the meantime. The second IsOpen test covers a failed
    // reopening, as Zap needs an open table.
    if (!m_t->lavoro.IsOpen())
        Apri_tabella(m_t->lavoro, true);
    if (m_t->lavoro.IsOpen())
        m_t->lavoro.Zap();
    m_solo_residui = false;
    ME_DATAELAB->setDate(Oggi());
    m_partner->CB_TIPOORD->setCurrentIndex(0);
    // Called directly, so the panel is brought into line even when the index was already 0 and
    // setCurrentIndex changes nothing.
    m_partner->CB_TIPOORDChange();
    m_partner->CB_TIPOORD->setFocus();
}

void Ordini_partner::Uscita_campo(QWidget *w, bool cambiato)
{
    m_partner->Uscita(w, cambiato);
}

// Enter on the arrived mark acts like a click on it, and returning true ends the handling. Other
// keys and cells go on to the base form.
bool Ordini_partner::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (Lista() && w == Lista()->griglia && invio && m_cliente) {
        const QModelIndex i = Lista()->griglia->currentIndex();
        if (i.column() == Lista()->Colonna(QStringLiteral("ARRIVATO"))) {
            Cambia_arrivato(i);
            return true;
        }
    }
    return Lista_stampa::inputKeyDown(w, e);
}

bool Ordini_partner::Riepilogativa() const
{
    return CB_RIEPILOGA->currentIndex() == 1;
}

void Ordini_partner::Esegui()
{
    // The grid always shows the lines.
    CB_RIEPILOGA->setCurrentIndex(0);
    Lista_stampa::Esegui();
    // The group buttons appear only when the run gave a result; otherwise the commands stay as the
    // base form left them.
    if (Risultato()) {
        Mostra_comando(TB_STAMPA, false);
        Mostra_comando(TB_RAGGRUPPA, true);
        Mostra_comando(TB_ESPANDE, true);
    }
}

// Asks about the residual lines before the query starts. m_solo_residui is cleared first, so an
// answer from an earlier run does not carry over. With "Tutti" nothing is asked, and partly
// delivered orders show their fully delivered lines too.
bool Ordini_partner::Controlli()
{
    m_solo_residui = false;
    if (CB_STATO->currentIndex() == 2 || CB_STATO->currentIndex() == 3)
        m_solo_residui =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nPer gli ordini parzialmente evasi si vogliono selezionare "
                                           "solo gli articoli\ncon una quantità residua ?"),
                            QStringLiteral(" Ordini "), 36) == Si;
    Scegli_modello();
    return true;
}

// Keeps the template file and the built-in layout in step with CB_RIEPILOGA. It has to run again
// before each use of the template, so both Controlli and Image4DblClick call it.
void Ordini_partner::Scegli_modello()
{
    const QString nome =
        m_cliente ? QStringLiteral("Ordini Clienti - per Cliente") : QStringLiteral("Ordini Fornitori - per Fornitore");
    if (Riepilogativa())
        Cambia_modello(nome + QStringLiteral(" Riepilogativa.RTM"), [c = m_cliente] { return Layout_riepilogo(c); },
                       {});
    else
        Cambia_modello(nome + QStringLiteral(".RTM"), [c = m_cliente] { return Layout_dettaglio(c); }, {});
}

// The template is chosen first, so the base handler works on the one matching the current choice
// and not on that of the last run.
void Ordini_partner::Image4DblClick()
{
    Scegli_modello();
    Lista_stampa::Image4DblClick();
}

// The partners of the range and filters, in the ordering's order.
void Ordini_partner::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const QString k = m_cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR");
    Parametri_sql p;
    Condizioni_sql c(p);
    m_partner->Condizioni(c, QStringLiteral("K"));
    // STATUS and the two DE_AGG fields are selected for customers only; Genera_righe reads them
    // under the same condition, and the two must change together.
    sql = QStringLiteral("SELECT K.MMCC,K.SSSS,K.RAG_SOC") +
          (m_cliente ? QStringLiteral(",K.STATUS,K.DE_AGG1,K.DE_AGG2") : QString()) + QStringLiteral(" FROM ") + k +
          QStringLiteral(" K ") + c.Where() +
          (m_partner->Per_nome() ? QStringLiteral(" ORDER BY UPPER(K.RAG_SOC),K.MMCC,K.SSSS")
                                 : QStringLiteral(" ORDER BY K.MMCC,K.SSSS"));
    valori = p.Valori();
}

bool Ordini_partner::Interroga()
{
    if (!Lista_stampa::Interroga())
        return false;
    // After a stop or a table error the work table may hold part of the rows, so it is emptied:
    // half a list must not pass for a whole one.
    if (!Genera_righe()) {
        m_t->lavoro.Zap();
        return false;
    }
    if (m_t->lavoro.RecCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    const QString nome = m_cliente ? QStringLiteral("_ORDXCLI") : QStringLiteral("_ORDXFOR");
    // The ordering of Istruzione is repeated on the work table, because a SELECT without ORDER BY
    // does not promise the order in which rows were written. MMCC and SSSS after the name keep two
    // partners with equal names apart.
    const bool per_nome = m_partner->Per_nome();
    QString colonne = QStringLiteral("SELECT *"), resto;
    if (Riepilogativa()) {
        // GROUP BY names these columns by position, 1 to 7 from NUMERO to RAG_SOC, so adding or
        // moving one means changing the numbers too. Two lines of 10 and 5 pieces in one order
        // become one row with 15.
        colonne = QStringLiteral("SELECT NUMERO,SIGLA_ORD,DATA,MMCC,SSSS,STATO,RAG_SOC,SUM(QTAORD) AS QTAORD,"
                                 "SUM(QTACONS) AS QTACONS,SUM(VALORD) AS VALORD,SUM(VALCON) AS VALCON");
        resto = QStringLiteral("GROUP BY 1,2,3,4,5,6,7 ORDER BY ") +
                (per_nome ? QStringLiteral("RAG_SOC,MMCC,SSSS,NUMERO,DATA") : QStringLiteral("MMCC,SSSS,NUMERO,DATA"));
    } else {
        resto = QStringLiteral("ORDER BY ") + (per_nome ? QStringLiteral("RAG_SOC,MMCC,SSSS,NUMERO,DATA,ARTICOLO")
                                                        : QStringLiteral("MMCC,SSSS,NUMERO,DATA,ARTICOLO"));
    }
    return Righe_da_lavoro(m_t->lavoro, nome, colonne, resto, {});
}

// partner -> order -> line into the work table; false after Esc or a
// table failure.
bool Ordini_partner::Genera_righe()
{
    SqlRowSet &p = Righe_esecuzione();
    Tabelle &t = *m_t;
    for (Tabella *x : {&t.testate, &t.righe, &t.articoli, &t.mezzi, &t.artvar})
        if (x->IsOpen())
            x->Refresh();
    // Index 2 serves the scope by MMCC and SSSS below. Pipeline_stampa leaves the same table on
    // index 1, so the order has to be set again on each run.
    t.testate.SetOrder(2);
    t.righe.SetOrder(1);
    for (Tabella *x : {&t.articoli, &t.mezzi, &t.artvar})
        if (x->IsOpen())
            x->SetOrder(1);
    const int da_numero = Stringa_in_intero(AE_NUMEROINI->text()), a_numero = Stringa_in_intero(AE_NUMEROFIN->text());
    // A 0 means no limit on that side, which makes the widest range 1 to 999999.
    const int n_da = da_numero == 0 ? 1 : da_numero, n_a = a_numero == 0 ? 999999 : a_numero;
    const QDate d_da = valida(ME_DATAINI), d_a = valida(ME_DATAFIN), c_da = valida(ME_DATACONINI),
                c_a = valida(ME_DATACONFIN);
    const int agente = m_cliente ? m_partner->Filtro_numero("AE_COD_AGE") : 0;
    const QString sigla = ED_SIGLA->text().trimmed().toUpper();
    const int stato = CB_STATO->currentIndex();
    // Suppliers have no CB_COSTO and get 0. The clamp turns the -1 of a combo box without a
    // selection into 0, so the index stays inside the cost lists.
    const int base = CB_COSTO ? std::clamp(CB_COSTO->currentIndex(), 0, 3) : 0;
    Operazione_lunga op(Barra(),
                        m_cliente ? QStringLiteral(" Ordini x Cliente ") : QStringLiteral(" Ordini x Fornitori "));
    t.lavoro.Zap();
    int contatore = 0;
    const int n = p.recordCount();
    try {
        for (int i = 0; i < n; ++i) {
            p.go(i);
            const int mmcc = int(p.getInteger("MMCC")), ssss = int(p.getInteger("SSSS"));
            const QString nome = p.getString("RAG_SOC").trimmed().toUpper();
            op.mostra((m_cliente ? QStringLiteral(" Cliente : ") : QStringLiteral(" Fornitore : ")) +
                          QString::number(mmcc) + QLatin1Char('/') + QString::number(ssss) + QLatin1Char(' ') + nome,
                      0);
            op.mostra(QString(), 1);
            op.progresso(i + 1, n);
            // A stop is noticed here and again at each order, not between the lines of one order.
            if (op.abbandonato())
                return false;
            const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
            Tabella &o = t.testate;
            o.SetScope(chiave, chiave);
            // The record numbers are collected under the scope, which is then dropped. The loop
            // below moves by Go and so depends neither on the scope nor on the place in the index.
            std::vector<uint32_t> ordini;
            for (o.GoTop(); !o.Eof(); o.Skip(1))
                ordini.push_back(o.RecNo());
            o.ClearScope();
            for (uint32_t rec : ordini) {
                o.Go(rec);
                if (o.IsDeleted() || o.GetLong("MMCC") != mmcc || o.GetLong("SSSS") != ssss)
                    continue;
                const int numero = int(o.GetLong("NUMERO"));
                const QDate data = o.GetDate("DATA");
                op.mostra(QStringLiteral(" Ordine N° ") + QString::number(numero) + QStringLiteral(" del ") +
                              data.toString(QStringLiteral("dd.MM.yyyy")),
                          1);
                if (op.abbandonato())
                    return false;
                const QString st = o.GetTrimString("STATO").toUpper();
                if (numero < n_da || numero > n_a || !dataNelRange(data, d_da, d_a))
                    continue;
                // A customer order has its delivery date on the header; for suppliers it is on the
                // line and is tested there.
                if (m_cliente && !dataNelRange(o.GetDate("DATACON"), c_da, c_a))
                    continue;
                if (agente > 0 && o.GetLong("CODAGE") != agente)
                    continue;
                if (!sigla.isEmpty() && o.GetTrimString("SIGLA_ORD").toUpper() != sigla)
                    continue;
                if ((stato == 1 && st != u"I") || (stato == 2 && st != u"P") ||
                    (stato == 3 && st != u"I" && st != u"P") || (stato == 4 && st != u"E"))
                    continue;
                const Sconti_residuo sconti{.sconto1 = m_cliente ? o.GetDouble("SCONTO1") : 0,
                                            .sconto2 = m_cliente ? o.GetDouble("SCONTO2") : 0,
                                            .sconto_pag = o.GetDouble("SCONTOPAG"),
                                            .cliente = m_cliente};
                Tabella &r = t.righe;
                // The key of the lines is the number at width 6 followed by the date, 20240305 for
                // 5 March 2024. An invalid date becomes eight blanks, so the key keeps its length.
                const QString k = Numero_con_spazi(numero, 6) + chiaveData(data);
                r.SetScope(k, k);
                std::vector<uint32_t> righe;
                for (r.GoTop(); !r.Eof(); r.Skip(1))
                    righe.push_back(r.RecNo());
                r.ClearScope();
                for (uint32_t rr : righe) {
                    r.Go(rr);
                    if (r.IsDeleted())
                        continue;
                    double qtaord = r.GetDouble("QTAORD");
                    const double qtacons = r.GetDouble("QTACONS");
                    // If only residual lines were asked for, a line with nothing left to deliver
                    // is set to 0 and dropped by the next test. Ordered 10 and delivered 10 goes;
                    // ordered 10 and delivered 4 stays, with the full 10 and not the 6 left.
                    // Orders in other states are not affected.
                    if (m_solo_residui && st == u"P" && qtaord <= qtacons)
                        qtaord = 0;
                    if (qtaord <= 0)
                        continue;
                    if (!m_cliente && !dataNelRange(r.GetDate("CONSEGNA"), c_da, c_a))
                        continue;
                    QString arrivato = m_cliente ? r.GetTrimString("ARRIVATO").toUpper() : QString();
                    // The list shows the mark only while something is still to come: with 10
                    // ordered and 10 delivered the S is left out here, while the order line itself
                    // keeps it.
                    if (arrivato == u"S" && qtaord <= qtacons)
                        arrivato.clear();
                    const QString codice = r.GetTrimString("ARTICOLO").toUpper();
                    // Only the first two characters count, so ".1" and a longer code beginning
                    // with it are treated alike. Such codes are not looked up, and costo_unitario,
                    // premio and spesa stay at zero or false.
                    const QString prefisso = codice.left(2).leftJustified(2);
                    const QString tipo = r.GetTrimString("TIPO").toUpper();
                    const bool speciale =
                        prefisso == u".1" || prefisso == u".2" || prefisso == u".3" || prefisso == u".5";
                    double costo_unitario = 0, premio = 0;
                    bool spesa = false;
                    if (!speciale && !codice.isEmpty()) {
                        const QString chiave_art = codice.leftJustified(20);
                        // TIPO picks the table, and a hit of Seek counts only if the code read
                        // back is the same, so another record's cost is not taken. premio comes
                        // from the articles alone; a line without a match goes on with cost 0.
                        if (m_cliente && tipo == u"A" && t.articoli.Seek(chiave_art) &&
                            t.articoli.GetTrimString("CODICE").toUpper() == codice) {
                            costo_unitario = t.articoli.GetDouble(kCosti_articolo[base]);
                            premio = t.articoli.GetDouble("PREMIO");
                        } else if (m_cliente && tipo == u"M" && t.mezzi.Seek(chiave_art) &&
                                   t.mezzi.GetTrimString("CODICE").toUpper() == codice) {
                            costo_unitario = t.mezzi.GetDouble(kCosti_mezzo[base]);
                        } else if (tipo == u"V" && t.artvar.Seek(chiave_art) &&
                                   t.artvar.GetTrimString("CODICE").toUpper() == codice) {
                            spesa = t.artvar.GetLong("TIPOCODICE") == 1;
                        }
                    }
                    const Riga_residua riga{.tipo = tipo,
                                            .articolo = codice,
                                            .um = r.GetTrimString("UM").toUpper(),
                                            .qtaord = qtaord,
                                            .qtacons = qtacons,
                                            .importo = r.GetDouble("IMPORTO")};
                    // The value is worked out for the whole ordered quantity; Valori_riga_ordine
                    // then derives the delivered part from it in proportion.
                    const double valore = Valore_quantita(Regola_valore::Ordine, riga, sconti, qtaord, spesa);
                    const Valori_riga_partner v =
                        Valori_riga_ordine(valore, qtaord, qtacons, costo_unitario,
                                           m_cliente ? r.GetDouble("PROVV") : 0, premio, tipo == u"V");
                    Tabella &w = t.lavoro;
                    w.AppendBlank();
                    // The copy must come before the replacements: done later, it could put the
                    // line's own QTAORD and IMPORTO back over the figures computed here.
                    Copia_record(w, r, false);
                    w.ReplaceDouble("QTAORD", qtaord);
                    w.ReplaceDouble("IMPORTO", v.valore);
                    w.ReplaceDouble("VALORD", v.valore);
                    w.ReplaceDouble("IMPORTOCON", v.consegnato);
                    w.ReplaceDouble("VALCON", v.consegnato);
                    w.ReplaceString("RAG_SOC", nome);
                    w.ReplaceString("STATO", st);
                    w.ReplaceDouble("MMCC", mmcc);
                    w.ReplaceDouble("SSSS", ssss);
                    w.ReplaceString("SIGLA_ORD", o.GetTrimString("SIGLA_ORD"));
                    // rr is the record number in the order lines table and not in the work table;
                    // Cambia_arrivato uses it to reach the line.
                    w.ReplaceDouble("PUNTA", rr);
                    if (m_cliente) {
                        w.ReplaceString("STATUS", p.getString("STATUS").trimmed());
                        w.ReplaceString("DE_AGG1", p.getString("DE_AGG1").trimmed());
                        w.ReplaceString("DE_AGG2", p.getString("DE_AGG2").trimmed());
                        w.ReplaceDouble("COSTO", v.costo);
                        w.ReplaceDouble("RICAVO", v.ricavo);
                        w.ReplaceDouble("RICAVOPRE", v.ricavo_premio);
                        w.ReplaceDouble("RICARICO", v.ricarico);
                        w.ReplaceDouble("RICARICOPR", v.ricarico_premio);
                        w.ReplaceString("ARRIVATO", arrivato);
                        // Counts from 1 through the whole run, so no two rows share a value.
                        // Cambia_arrivato takes 0 or less as no line.
                        w.ReplaceDouble("PUNTADET", ++contatore);
                    }
                    w.Commit();
                }
            }
        }
    } catch (const TableError &e) {
        // The failure may come between SetScope and ClearScope, so both scopes are lifted here;
        // one left behind would limit later reads to a single partner or order.
        t.testate.ClearScope();
        t.righe.ClearScope();
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Changes the arrived mark of the line at i, for a click as well as for Enter. Rows that cannot
// take the mark are passed over without a message.
void Ordini_partner::Cambia_arrivato(const QModelIndex &i)
{
    Lista_selezione *l = Lista();
    if (!m_cliente || !l || !i.isValid())
        return;
    auto valore = [&](const char *f) { return i.siblingAtColumn(l->Colonna(QLatin1String(f))).data(ui::ValueRole); };
    // A group row has no line.
    if (!valore("PUNTA").isValid())
        return;
    const QString tipo = valore("TIPO").toString().trimmed().toUpper();
    const QString articolo = valore("ARTICOLO").toString().trimmed().toUpper();
    const QString arrivato = valore("ARRIVATO").toString().trimmed().toUpper();
    const uint32_t record = uint32_t(valore("PUNTA").toDouble());
    // The mark is for article lines, and V lines with code .2, that still have something to come:
    // ordered 10 and delivered 4 qualifies, 10 and 10 does not.
    if (!(tipo == u"A" || (tipo == u"V" && articolo == u".2")) ||
        valore("QTAORD").toDouble() <= valore("QTACONS").toDouble() || record == 0 ||
        valore("PUNTADET").toDouble() <= 0)
        return;
    if (!Conferma_arrivato(arrivato))
        return;
    // The record number goes together with the order's number and date and the line's DETTAGLIO,
    // and mostrato carries the mark the user was looking at.
    const Richiesta_arrivato r{.record = record,
                               .numero = int(valore("NUMERO").toDouble()),
                               .dettaglio = int(valore("DETTAGLIO").toDouble()),
                               .data = valore("DATA").toDate(),
                               .mostrato = arrivato};
    const Risultato_segno esito = Segna_arrivato(m_t->righe, r);
    if (esito.esito != Esito_segno::Scritto && esito.esito != Esito_segno::Cambiato)
        return;
    // The row shows what the line holds now; the work table does not.
    ui::RowsetModel &righe = l->Righe();
    const int col = l->Colonna(QStringLiteral("ARRIVATO")), punta = l->Colonna(QStringLiteral("PUNTA"));
    // i belongs to the grid's model, which also has group rows, so its row number cannot be used
    // in righe; the row is found by its PUNTA instead.
    for (int n = 0; n < righe.rowCount(); ++n)
        if (uint32_t(righe.index(n, punta).data(ui::ValueRole).toDouble()) == record) {
            righe.setData(righe.index(n, col), esito.valore, Qt::EditRole);
            break;
        }
    // The value was set on the rows underneath, so the grid's model announces the whole line as
    // changed to have it drawn again.
    auto *g = l->griglia->gridModel();
    emit g->dataChanged(i.siblingAtColumn(0), i.siblingAtColumn(g->columnCount() - 1));
    Mostra_comando(TB_PRINT, false);
}

// Pairs of label name and text for the print. The summary's labels end in R, LBS_INTE1R in place
// of LBS_INTE1, so the names must agree with the template chosen by Scegli_modello.
std::vector<std::pair<QString, QString>> Ordini_partner::Etichette() const
{
    const Selezione_partner &p = *m_partner;
    const QString uno = p.Testo_intervallo();
    const QString due = p.Testo_filtri() + QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ");
    QString tre;
    // A valid start is enough for the "Da data ... a data" form, an end alone gives "fino al", and
    // with neither nothing is added. tre is captured by reference, so each call appends to it.
    auto periodo = [&tre](const ui::DateEdit *da, const ui::DateEdit *a, const QString &cosa) {
        if (da->date().isValid())
            tre += QStringLiteral("Da data ") + cosa + da->text() + QStringLiteral(" a data ") + cosa + a->text() +
                   QStringLiteral("  ");
        else if (a->date().isValid())
            tre += QStringLiteral("Per data ") + cosa + QStringLiteral("fino al ") + a->text() + QStringLiteral("  ");
    };
    periodo(ME_DATAINI, ME_DATAFIN, QString());
    periodo(ME_DATACONINI, ME_DATACONFIN, QStringLiteral("consegna "));
    tre += p.Testo_aree();
    if (!ED_SIGLA->text().trimmed().isEmpty())
        tre += QStringLiteral("Sigla ordine : ") + ED_SIGLA->text().trimmed() + QStringLiteral("   ");
    const QString r = Riepilogativa() ? QStringLiteral("R") : QString();
    std::vector<std::pair<QString, QString>> e{{QStringLiteral("LBS_INTE1") + r, uno},
                                               {QStringLiteral("LBS_INTE2") + r, due},
                                               {QStringLiteral("LBS_INTE3") + r, tre}};
    if (Riepilogativa())
        e.emplace_back(QStringLiteral("LBS_DATAELABR"), ME_DATAELAB->text());
    // m_cliente is tested first because CB_COSTO does not exist for suppliers. The labels receive
    // the field names themselves, for example COSTO_ULT and COSTO for index 1.
    if (m_cliente && !Riepilogativa()) {
        const int b = std::clamp(CB_COSTO->currentIndex(), 0, 3);
        e.emplace_back(QStringLiteral("LS_COSTOART"), QString::fromLatin1(kCosti_articolo[b]));
        e.emplace_back(QStringLiteral("LS_COSTOMEZ"), QString::fromLatin1(kCosti_mezzo[b]));
    }
    return e;
}

int Ordini_partner::Tag() const
{
    return m_partner->CB_TIPOORD->currentIndex();
}

void Ordini_partner::Prepara_stampa(report::Report &r)
{
    if (Riepilogativa())
        return;
    // A page per partner, numbered from 1, without the closing total.
    const bool salto = CB_TIPOLISTA->currentIndex() == 0;
    report::ReportTemplate &t = r.layout();
    for (report::Group &g : t.groups)
        if (g.name.compare(QStringLiteral("GR_CONTO"), Qt::CaseInsensitive) == 0) {
            // Set whether salto is true or false, so the choice on the form overrides what the
            // template was saved with.
            g.newPage = salto;
            g.resetPageNo = salto;
        }
    // "1 == 0" is a rule that is never true and so hides the band. With a page per partner this
    // applies to the summary and to the GR_CONTO header.
    for (report::Band &b : t.bands)
        if (salto && (b.kind == report::BandKind::Summary ||
                      (b.kind == report::BandKind::GroupHeader &&
                       b.group.compare(QStringLiteral("GR_CONTO"), Qt::CaseInsensitive) == 0)))
            b.visibleRule = QStringLiteral("1 == 0");
    if (salto)
        for (report::Element *e : r.elements(QStringLiteral("LBS_INTE1"), report::ElementKind::Label))
            e->visibleRule = QStringLiteral("1 == 0");
    // The other way round from the rules above: this field shows only with a page per partner,
    // where the empty rule sets no condition.
    for (report::Element *e : r.elements(QStringLiteral("DB_CONTOPAGINA"), report::ElementKind::Field))
        e->visibleRule = salto ? QString() : QStringLiteral("1 == 0");
}

// Makes the side tables the template reads next to the rows and ties them to the current row
// through righe.traversal. That function holds plain pointers to the returned pipelines, so the
// caller must keep them alive while righe is being read.
std::vector<std::unique_ptr<report::Pipeline>> Ordini_partner::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    Tabelle &t = *m_t;
    for (Tabella *x : {&t.conti, &t.testate, &t.condpag})
        x->Refresh();
    t.conti.SetOrder(1);
    // Index 1 serves the search by number and date made for each row below.
    t.testate.SetOrder(1);
    p.push_back(
        report::tablePipeline(m_cliente ? QStringLiteral("PP_CLIENTI") : QStringLiteral("PP_FORNITOR"), t.conti, true));
    // The pointer stays good when p grows, because the vector then moves the unique_ptrs and not
    // the pipelines they own.
    report::Pipeline *conti = p.back().get();
    p.push_back(
        report::tablePipeline(m_cliente ? QStringLiteral("PP_ORDCLI") : QStringLiteral("PP_ORDFOR"), t.testate, true));
    report::Pipeline *testate = p.back().get();
    p.push_back(report::tablePipeline(QStringLiteral("PP_CONDPAG"), t.condpag, true));
    report::Pipeline *condpag = p.back().get();
    if (!Riepilogativa()) {
        // The detail's template reads "Tipo lista" from the rows' Tag and
        // the cost basis from the article pipeline's, which holds nothing else.
        righe.tag = CB_TIPOLISTA->currentIndex();
        if (m_cliente) {
            auto articoli = std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_ARTICOLI"), QStringList{});
            articoli->tag = CB_COSTO->currentIndex();
            p.push_back(std::move(articoli));
        }
    }
    righe.traversal = [this, conti, testate, condpag](report::Pipeline &) {
        Tabelle &t = *m_t;
        const SqlRowSet &r = Righe();
        const int mmcc = int(r.getInteger("MMCC")), ssss = int(r.getInteger("SSSS"));
        // If the partner is not found the pipeline is disabled, so that the fields of whatever
        // record the table stands on are not taken for this partner's.
        conti->enabled = t.conti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                         t.conti.GetLong("MMCC") == mmcc && t.conti.GetLong("SSSS") == ssss;
        const int numero = int(r.getInteger("NUMERO"));
        const QDate data = r.getDate("DATA");
        testate->enabled = t.testate.Seek(Numero_con_spazi(numero, 6) + chiaveData(data)) &&
                           t.testate.GetLong("NUMERO") == numero && t.testate.GetDate("DATA") == data;
        const int pag = testate->enabled ? int(t.testate.GetLong("PAGAMENTO")) : 0;
        // PAGAMENTO is used as a record number of CONDPAG, so it must lie between 1 and RecCount
        // before Go. The 0 set when the order is missing fails this test and disables the
        // pipeline, as a deleted record does below.
        condpag->enabled = pag >= 1 && uint32_t(pag) <= t.condpag.RecCount();
        if (condpag->enabled) {
            t.condpag.Go(uint32_t(pag));
            condpag->enabled = !t.condpag.IsDeleted();
        }
    };
    return p;
}

} // namespace vorn
