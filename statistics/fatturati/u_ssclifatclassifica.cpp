/*
 * Classifies customers by up to five category codes and by the turnover of the working year and
 * the year before, then shows them as a list, as a count grid and as a list filtered from selected
 * count cells. Controlli copies the page's filters into members, Catena turns them into the phases
 * that write one result table, and Interroga adds the count by region. Later regroupings, sorts
 * and filters query that table again without rerunning the chain. Grids read their row sets in
 * place, so a grid must be emptied before its rows are cleared or reopened. Tag_classi, Tag_lista
 * and the selected cells describe the rows now shown.
 */
#include "statistics/fatturati/u_ssclifatclassifica.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/stampa/modelli_report.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <functional>
#include <vector>

namespace vorn {

// The destructor resets this pointer only when it still refers to the form being destroyed.
TFM_SSCLIFATCLASSIFICA *FM_SSCLIFATCLASSIFICA = nullptr;

namespace {

// These names serve both as the template names, to which ".rtm" is added at loading, and as the
// text shown to the user when a template is missing. Changing one therefore changes the file
// looked for on disk.
const QString kRiepilogoClassifica = QStringLiteral("Clienti - Classificazione Riepilogo");
const QString kListaClassifica = QStringLiteral("Clienti - Classificazione Lista");
const QString kEtichetteClassifica = QStringLiteral("Clienti - Classificazione Etichette");
// Section of the options file, shared by Leggi_opzioni and Controlli; the key names must match in
// both too, or stored values are no longer found.
const QString kSezioneClassifica = QStringLiteral("Selezioni");

// The numbers da..a of a menu as buttons in columns of `righe`, top to
// bottom; the arrows move among them, Enter, Space or a click picks one.
class Partenza_etichette_classifica : public QWidget
{
public:
    // Fills the grid column by column: the number n gets the index k = n - da, the row k % righe
    // and the column k / righe. With 2..24 in 9 rows there are 23 buttons: 2..10 in the first
    // column, 11..19 in the second, 20..24 in the third. The range must hold at least one number,
    // because the first button becomes the focus proxy, and righe must be positive.
    Partenza_etichette_classifica(QWidget *parent, int da, int a, int righe, std::function<void(int)> scelta)
        : QWidget(parent), m_righe(righe), m_scelta(std::move(scelta))
    {
        setObjectName(QStringLiteral("GRIGLIA_PARTENZA"));
        auto *g = new QGridLayout(this);
        g->setContentsMargins(2, 2, 2, 2);
        g->setSpacing(0);
        for (int n = da; n <= a; ++n) {
            auto *b = new QToolButton(this);
            b->setObjectName(QStringLiteral("PARTENZA_%1").arg(n));
            b->setText(QString::number(n));
            b->setAutoRaise(true);
            b->setFocusPolicy(Qt::StrongFocus);
            // The width of three digits plus a margin gives one- and two-digit numbers the same
            // button width, so the columns line up.
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
            // The filter sees the keys before the button does; without it the arrows would follow
            // the default focus handling instead of the column layout.
            b->installEventFilter(this);
            const int k = n - da;
            g->addWidget(b, k % righe, k / righe);
            QObject::connect(b, &QToolButton::clicked, this, [this, n] { m_scelta(n); });
            m_pulsanti.push_back(b);
        }
        setFocusProxy(m_pulsanti.front());
    }

protected:
    // Each opening starts on the first number.
    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        m_pulsanti.front()->setFocus(Qt::PopupFocusReason);
    }

    // Moves the focus by index in m_pulsanti: one step for Up and Down, m_righe steps for Left and
    // Right. From 10 (index 8) Down reaches 11, the top of the next column; from 11 (index 9)
    // Right gives index 18, the number 20. From 16 (index 14) Right would give 23, outside the 23
    // buttons, so the focus stays. Returning true consumes the key, false lets it go on to the
    // button and its parents.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QWidget::eventFilter(o, e);
        const auto it = std::find(m_pulsanti.begin(), m_pulsanti.end(), o);
        if (it == m_pulsanti.end())
            return false;
        const int i = int(it - m_pulsanti.begin()), n = int(m_pulsanti.size());
        int j = -1;
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            (*it)->click();
            return true;
        case Qt::Key_Down:
            j = i + 1;
            break;
        case Qt::Key_Up:
            j = i - 1;
            break;
        case Qt::Key_Right:
            j = i + m_righe;
            break;
        case Qt::Key_Left:
            j = i - m_righe;
            break;
        default:
            return false;
        }
        if (j >= 0 && j < n)
            m_pulsanti[size_t(j)]->setFocus(Qt::OtherFocusReason);
        // At an edge the focus stays; Left from the first column goes back
        // to the menu, which closes this one.
        return j >= 0 || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Left;
    }

private:
    // Buttons per column, which is also the index distance between neighbours on the same row.
    int m_righe;
    std::function<void(int)> m_scelta;
    // In number order, so that an index here is the number less the first one; the key handling
    // depends on it. The buttons belong to the widget as their Qt parent, and these pointers own
    // nothing.
    std::vector<QToolButton *> m_pulsanti;
};

Configurazione_statistica Configurazione_classifica()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATCLASSIFICA"),
              .titolo = QStringLiteral(" Clienti - Classificazione per Categoria e Fatturato"),
              .esegui = QStringLiteral(" F10 - Conferma")};
    c.modello = kListaClassifica + QStringLiteral(".rtm");
    c.errore_esclusivo = true;
    c.date_anno = false;
    c.margini = true;
    return c;
}

// Zero gives an empty text, so that an empty cell stands out from a counted one; other values lose
// their decimals. It formats both the cells and their sums, hence a total of zero is blank as
// well.
QString Testo_conteggio_classifica(double x)
{
    return x == 0 ? QString() : QString::number(qint64(x));
}

// A count column of the classification grid.
ui::GridColumn Colonna_conteggio_classifica(const QString &campo, const QString &titolo, int banda)
{
    // The Latin-1 buffer is a temporary that lives until the end of this statement, so the pointer
    // passed is valid only during the call.
    ui::GridColumn c = Colonna_lista(QStringLiteral("DBG_CLA"), campo.toLatin1().constData(), titolo, banda, 'N', 38);
    c.headerAlignment = Qt::AlignCenter;
    c.getText = [](const QVariant &v) { return Testo_conteggio_classifica(v.toDouble()); };
    c.footerSummary = ui::Summary::Sum;
    c.summaryText = Testo_conteggio_classifica;
    return c;
}

// A status column holds 1 for a customer that has the status and shows it as "X"; other values
// show nothing. The summaries add up the raw values: rows with 1, 0 and 1 show X, blank, X and the
// total 2, both in the group and in the footer. The band is fixed at 2, which must stay the
// "STATUS" band of the list that uses it.
ui::GridColumn Colonna_stato_classifica(const char *campo, const QString &titolo, const QString &griglia)
{
    ui::GridColumn c = Colonna_lista(griglia, campo, titolo, 2, 'N', 34);
    c.alignment = Qt::AlignCenter;
    c.headerAlignment = Qt::AlignCenter;
    c.getText = [](const QVariant &v) { return v.toDouble() == 1 ? QStringLiteral("X") : QString(); };
    c.footerSummary = c.groupSummary = ui::Summary::Sum;
    c.summaryText = Testo_conteggio_classifica;
    return c;
}

// The customer list of the pages "Lista" and "Lista Clienti da filtro".
std::unique_ptr<Lista_selezione> Griglia_clienti_classifica(QWidget *pagina, const QString &nome)
{
    // Captures the name by reference, which is fine because it is used only while this function
    // builds its columns.
    auto t = [&nome](const char *campo, const QString &titolo, int banda, int larghezza, char tipo = 'C') {
        return Colonna_lista(nome, campo, titolo, banda, tipo, larghezza);
    };
    std::vector<ui::GridColumn> c;
    c.push_back(t("C_RAG", QStringLiteral("Ragione Sociale"), 0, 241));
    // The footer of the name column counts the rows, and unlike the status sums it prints a zero.
    c.back().footerSummary = ui::Summary::Count;
    c.back().summaryText = [](double x) { return QString::number(qint64(x)); };
    // The grouping column. It starts hidden with a placeholder caption; MENU_LISClick and
    // TB_FILTROClick give it the title of the chosen grouping and show it when the rows are
    // grouped.
    c.push_back(t("GR1", QStringLiteral("-"), 0, 150));
    c.back().visible = false;
    c.push_back(t("MMCC", QStringLiteral("MC"), 1, 40, 'N'));
    c.push_back(t("SSSS", QStringLiteral("SS"), 1, 40, 'N'));
    c.push_back(t("C_IND", QStringLiteral("Indirizzo"), 1, 180));
    c.push_back(t("C_CAP", QStringLiteral("Cap"), 1, 50));
    c.push_back(t("C_LOC", QStringLiteral("Località"), 1, 150));
    c.push_back(t("C_PRO", QStringLiteral("Prov."), 1, 40));
    c.push_back(t("D_CAT", QStringLiteral("Categoria"), 1, 150));
    c.push_back(Colonna_stato_classifica("C_ST1", QStringLiteral("1"), nome));
    c.push_back(Colonna_stato_classifica("C_ST2", QStringLiteral("2"), nome));
    c.push_back(Colonna_stato_classifica("C_ST3", QStringLiteral("3"), nome));
    c.push_back(t("C_DA1", QStringLiteral("descrizione 1"), 3, 150));
    c.push_back(t("C_DA2", QStringLiteral("descrizione 2"), 3, 150));
    c.push_back(t("C_TEL", QStringLiteral("Telefono"), 4, 110));
    c.push_back(t("C_UFF", QStringLiteral("Telefono"), 4, 110));
    c.push_back(t("C_CEL", QStringLiteral("Cellulare"), 4, 110));
    c.push_back(t("C_FAX", QStringLiteral("Fax"), 4, 110));
    c.push_back(t("C_EMA", QStringLiteral("Email"), 4, 180));
    // The columns above refer to these bands by position, from 0 for "CLIENTE" to 4 for
    // "Riferimenti". Inserting or moving a band means renumbering the columns.
    std::vector<ui::GridBand> b{{QStringLiteral("CLIENTE"), true},
                                {QStringLiteral("Altri dati")},
                                {QStringLiteral("STATUS")},
                                {QStringLiteral("Descrizione aggiuntiva")},
                                {QStringLiteral("Riferimenti")}};
    auto l = std::make_unique<Lista_selezione>(pagina, nome, std::move(c), std::move(b));
    l->griglia->setGroupPanelVisible(false);
    l->griglia->setFooterVisible(true);
    return l;
}

ui::ToolButton *Pulsante_classifica(QWidget *pagina, QHBoxLayout *barra, const char *nome, const QString &testo,
                                    const QString &suggerimento)
{
    auto *b = new ui::ToolButton(testo, pagina, QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    barra->addWidget(b);
    return b;
}

// The status of a regrouping, a grouping of the list and of opening or closing its groups.
const QString kStatoRaggruppamento = QStringLiteral(" Selezione in corso ...");

QString Modello_mancante_classifica(const QString &nome)
{
    return QStringLiteral("ATTENZIONE !\n\nIl modello di stampa \" ") + nome +
           QStringLiteral(" \" è inesistente.\n\nContattare l'assistenza.");
}

} // namespace

// Built from the session's program folder at each call, so reading in Leggi_opzioni and writing in
// Controlli go to the same file.
QString TFM_SSCLIFATCLASSIFICA::File_opzioni()
{
    return QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
        .filePath(QStringLiteral("clifatclassi.ini"));
}

// Builds the selection page, the three result pages and their menus, and connects the commands; no
// data is read here. The three row sets belong to the form and stay apart from the rows of the
// run: counts, filtered customers, and the list once it has been sorted or grouped again.
TFM_SSCLIFATCLASSIFICA::TFM_SSCLIFATCLASSIFICA(QWidget *owner)
    : Statistica_base(owner, Configurazione_classifica()), m_filtri(std::make_unique<Filtri_conti>(this)),
      m_classi(std::make_unique<SqlRowSet>()), m_etiche(std::make_unique<SqlRowSet>()),
      m_lista(std::make_unique<SqlRowSet>())
{
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));
    Accanto(ME_DATAELAB, Image4);
    m_filtri->Agenti_attivi();

    // Filtro_conti hands back the field as a general edit control; the static casts to the
    // concrete class are not checked at run time, so the name passed must be one for which that
    // class is created.
    const Campo_filtro_conti status = Filtro_conti(*m_filtri, "ED_STATUS", 2);
    ED_STATUS = static_cast<ui::CodeEdit *>(status.edit);
    LB_D_STATUS = status.etichetta;
    CT_STATUS = new QCheckBox(QStringLiteral("escludi"), dxTS_DATI);
    CT_STATUS->setObjectName(QStringLiteral("CT_STATUS"));
    // Without focus the box is skipped by the keyboard order but still answers to the mouse, so
    // entry goes straight from field to field.
    CT_STATUS->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Status"), {ED_STATUS, CT_STATUS, status.pulsante, LB_D_STATUS});
    ED_GRUPPO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_GRUPPO"), 12);
    Riga(QStringLiteral("Gruppo"), {ED_GRUPPO});
    AE_COD_REG = static_cast<ui::AlignEdit *>(
        Campo_filtro(*m_filtri, "AE_COD_REG", QStringLiteral("Regione"), 4, &LB_D_COD_REG));
    Campo_regione_da_provincia(QStringLiteral("Regione da provincia"), ED_REGIONE, BTR_REGPROV,
                               [this] { BTR_REGPROVClick(); });
    AE_COD_AGE =
        static_cast<ui::AlignEdit *>(Campo_filtro(*m_filtri, "AE_COD_AGE", QStringLiteral("Agente"), 4, &LB_D_COD_AGE));
    const Campo_filtro_conti categoria = Filtro_conti(*m_filtri, "ED_CATEGORIA", 2);
    ED_CATEGORIA = static_cast<ui::CodeEdit *>(categoria.edit);
    LB_D_CATEGORIA = categoria.etichetta;
    CT_CATEGORIA = new QCheckBox(QStringLiteral("escludi"), dxTS_DATI);
    CT_CATEGORIA->setObjectName(QStringLiteral("CT_CATEGORIA"));
    CT_CATEGORIA->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Categoria"), {ED_CATEGORIA, CT_CATEGORIA, categoria.pulsante, LB_D_CATEGORIA});
    AE_COD_ZON =
        static_cast<ui::AlignEdit *>(Campo_filtro(*m_filtri, "AE_COD_ZON", QStringLiteral("Zona"), 4, &LB_D_COD_ZON));
    ED_PROV =
        static_cast<ui::CodeEdit *>(Campo_filtro(*m_filtri, "ED_PROV", QStringLiteral("Provincia"), 2, &LB_D_PROV));
    ED_DACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACAP"), 5);
    ED_ACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACAP"), 5);
    Riga(QStringLiteral("Cap iniziale"), {ED_DACAP, new QLabel(QStringLiteral("Cap finale"), dxTS_DATI), ED_ACAP});
    CE_CLIATT = new QCheckBox(QStringLiteral("Clienti che fatturano"), dxTS_DATI);
    CE_CLIATT->setObjectName(QStringLiteral("CE_CLIATT"));
    CE_CLINON = new QCheckBox(QStringLiteral("Clienti che non fatturano da 2 anni"), dxTS_DATI);
    CE_CLINON->setObjectName(QStringLiteral("CE_CLINON"));
    CE_CLICON = new QCheckBox(QStringLiteral("Contatti"), dxTS_DATI);
    CE_CLICON->setObjectName(QStringLiteral("CE_CLICON"));
    // Connected to clicked and not to toggled: setChecked in Azzera_variabili does not emit
    // clicked, so a reset does not run the handler and the area field is set by the reset itself.
    QObject::connect(CE_CLICON, &QCheckBox::clicked, this, [this] { CE_CLICONClick(); });
    Riga(QString(), {CE_CLIATT, CE_CLINON, CE_CLICON});
    ED_AREACON = new QLineEdit(dxTS_DATI);
    ED_AREACON->setObjectName(QStringLiteral("ED_AREACON"));
    ED_AREACON->setMinimumWidth(380);
    BT_AREACON = new QToolButton(dxTS_DATI);
    BT_AREACON->setObjectName(QStringLiteral("BT_AREACON"));
    BT_AREACON->setText(QStringLiteral("..."));
    BT_AREACON->setFocusPolicy(Qt::NoFocus);
    // The folder dialog starts from the path typed, or from the session's first area when the
    // field is blank. An empty answer leaves the field as it was, and the focus returns to the
    // field in both cases.
    QObject::connect(BT_AREACON, &QToolButton::clicked, this, [this] {
        const QString inizio =
            ED_AREACON->text().trimmed().isEmpty() ? Sessione_corrente().Area_1 : ED_AREACON->text().trimmed();
        const QString c = ui::fileDialogs().folder(QStringLiteral("Area Contatti"), inizio);
        if (!c.isEmpty())
            ED_AREACON->setText(QDir::toNativeSeparators(c));
        ED_AREACON->setFocus();
    });
    Riga(QStringLiteral("Area Contatti"), {ED_AREACON, BT_AREACON});
    // The five categories in their group, "Classificazione per" beside the first.
    QWidget *classi = Blocco();
    std::vector<std::pair<QString, std::vector<QWidget *>>> righe_classi;
    for (int k = 0; k < 5; ++k) {
        // The common suffix ties the three controls together by name: ED_CAT3, BTR_CAT3 and
        // LB_D_CAT3. Cerca_categoria finds the label by cutting the first three characters off the
        // field's name, and Uscita_campo recognises the fields by their prefix, so the names are
        // part of the logic.
        const QString n = QStringLiteral("CAT%1").arg(k + 1);
        auto *e = new ui::CodeEdit(classi, QStringLiteral("ED_") + n, 2);
        auto *b = new ui::LookupButton(classi, QStringLiteral("BTR_") + n);
        b->setToolTip(QStringLiteral("Ricerca la categoria"));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, e] {
            Cerca_categoria(e, true);
            e->setFocus();
        });
        ED_CAT[size_t(k)] = e;
        LB_D_CAT[size_t(k)] = Descrizione(("LB_D_" + n).toLatin1().constData());
        righe_classi.push_back(
            {k == 0 ? QStringLiteral("Classificazione per") : QString(), {e, b, LB_D_CAT[size_t(k)]}});
    }
    Righe_blocco(classi, QStringLiteral(" Classificazione per Categoria                   "), righe_classi);
    Salto(ED_CAT[4], ME_DATAELAB);

    // Page "Lista".
    {
        QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
        // The page widget is taken from its layout. The pointer is compared later with the current
        // tab, to decide which grid a command works on.
        dxTS_LISTA = v->parentWidget();
        DBG_LIS = Griglia_clienti_classifica(dxTS_LISTA, QStringLiteral("DBG_LIS"));
        v->addWidget(DBG_LIS->griglia, 1);
        auto *barra = new QHBoxLayout;
        TB_XCLI = Pulsante_classifica(dxTS_LISTA, barra, "TB_XCLI", QStringLiteral(" Ordina per Cliente"),
                                      QStringLiteral("Ordina per cliente con raggruppamenti"));
        TB_XCAP = Pulsante_classifica(dxTS_LISTA, barra, "TB_XCAP", QStringLiteral(" Ordina per Cap"),
                                      QStringLiteral("Ordina per cap con raggruppamenti"));
        TB_STALIS = Pulsante_classifica(dxTS_LISTA, barra, "TB_STALIS", QStringLiteral(" Stampa"),
                                        QStringLiteral("Esegue la stampa"));
        TB_ETILIS = Pulsante_classifica(dxTS_LISTA, barra, "TB_ETILIS", QStringLiteral(" Etichette"),
                                        QStringLiteral("Esegue la stampa delle etichette"));
        TB_EXPAND = Pulsante_classifica(dxTS_LISTA, barra, "TB_EXPAND", QStringLiteral(" Espande"),
                                        QStringLiteral("Espande il dettaglio del raggruppamento"));
        TB_COLLAP = Pulsante_classifica(dxTS_LISTA, barra, "TB_COLLAP", QStringLiteral(" Riduce"),
                                        QStringLiteral("Riduce il dettaglio al raggruppamento"));
        TB_LISEXCEL = Pulsante_classifica(dxTS_LISTA, barra, "TB_LISEXCEL", QStringLiteral(" Excel"),
                                          QStringLiteral("Esporta i dati in excel"));
        barra->addStretch(1);
        v->addLayout(barra);
        Imposta_griglia(DBG_LIS.get(), dxTS_LISTA);
    }
    // Page "Classificazione".
    {
        QVBoxLayout *v = Pagina("dxTS_CLASSI", QStringLiteral("Classificazione"));
        dxTS_CLASSI = v->parentWidget();
        // The position of a column in this vector is its cell number: 0 for the group, 1 to 24 for
        // six classes of four columns, 25 for the grand total. The cell number is (k - 1) * 4 + s
        // + 1, so the third column of class 3 is 2 * 4 + 2 + 1 = 11. The colours below and the
        // click handler use the same numbering, so a column added in the middle would shift it.
        std::vector<ui::GridColumn> c;
        ui::GridColumn g = Colonna_lista(QStringLiteral("DBG_CLA"), "GR1", QStringLiteral("-"), 0, 'C', 146);
        c.push_back(g);
        std::vector<ui::GridBand> b{{QStringLiteral("REGIONE"), true}};
        for (int k = 1; k <= 6; ++k) {
            // Bands 1 to 5 take the descriptions of the five categories in Carica_classi; band 6
            // keeps this caption, for customers outside them.
            b.push_back(
                {k == 6 ? QStringLiteral("classificazione altro") : QStringLiteral("classificazione %1").arg(k)});
            for (int s = 0; s < 4; ++s)
                c.push_back(Colonna_conteggio_classifica(Campo_cella_classificazione((k - 1) * 4 + s + 1),
                                                         s == 3 ? QStringLiteral("totali") : QString::number(s + 1),
                                                         k));
        }
        b.push_back({QStringLiteral("TOTALI")});
        c.push_back(Colonna_conteggio_classifica(QStringLiteral("CLATOT"), QStringLiteral("-"), 7));
        c.back().width = 56;
        // Selected cells by their key; the totals yellow while no selection is on.
        for (size_t i = 0; i < c.size(); ++i) {
            const int k = int(i);
            if (Totale_cella_classificazione(k) || k == 25) {
                c[i].footerColor = Colore_piede_somma();
                c[i].footerBold = true;
            }
            // A selected cell keeps its colour on the focused row too.
            c[i].markColor = [this, k](const ui::GridRow &r) -> QColor {
                // The row is looked up by its group text, since the callback gets the row's values
                // and not its position. The index found in m_gruppi_classi equals the row number
                // passed by DBG_CLAClick as long as each GR1 value appears once in the counts; a
                // value not found gives -1.
                const int riga = int(m_gruppi_classi.indexOf(r.value(QStringLiteral("GR1")).toString()));
                if (!Celle.Contiene(riga, k))
                    return {};
                // The constants are in blue-green-red order: a selected group name turns cyan, a
                // selected total red and any other selected cell green.
                return k == 0                            ? ui::bgrColor(0xFFFF00)
                       : Totale_cella_classificazione(k) ? ui::bgrColor(0x0000FF)
                                                         : ui::bgrColor(0x00FF00);
            };
            // Reads Selezione_attiva at each painting, so switching the selection on or off only
            // needs a repaint of the viewport for the totals to lose or regain their colour.
            c[i].rowColor = [this, k](const ui::GridRow &) -> QColor {
                if (Totale_cella_classificazione(k) && !Selezione_attiva)
                    return ui::bgrColor(0x00FFFF);
                return {};
            };
        }
        DBG_CLA = std::make_unique<Lista_selezione>(dxTS_CLASSI, QStringLiteral("DBG_CLA"), std::move(c), std::move(b));
        DBG_CLA->griglia->setGroupPanelVisible(false);
        DBG_CLA->griglia->setFooterVisible(true);
        // Clicks on nested rows are ignored. The cell number is found by comparing field names,
        // not by trusting the visible column, and then handed to DBG_CLAClick together with the
        // row.
        QObject::connect(DBG_CLA->griglia, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
            if (!i.isValid() || i.parent().isValid())
                return;
            const QString campo = DBG_CLA->griglia->gridModel()->columns().at(size_t(i.column())).field;
            for (int c = 0; c <= 25; ++c)
                if (Campo_cella_classificazione(c) == campo)
                    DBG_CLAClick(i.row(), c);
        });
        v->addWidget(DBG_CLA->griglia, 1);
        auto *barra = new QHBoxLayout;
        TB_CLARAG = Pulsante_classifica(dxTS_CLASSI, barra, "TB_CLARAG", QStringLiteral(" Raggruppa per"),
                                        QStringLiteral("Raggruppa"));
        TB_STARIE = Pulsante_classifica(dxTS_CLASSI, barra, "TB_STARIE", QStringLiteral(" Stampa"),
                                        QStringLiteral("Esegue la stampa"));
        TB_SELRIE = Pulsante_classifica(
            dxTS_CLASSI, barra, "TB_SELRIE", QStringLiteral(" Abilita selezione clienti"),
            QStringLiteral("Attiva la selezione dei raggruppamenti per il filtro clienti : lista o etichette"));
        TB_FILTRO = Pulsante_classifica(dxTS_CLASSI, barra, "TB_FILTRO", QStringLiteral(" Attiva filtro"),
                                        QStringLiteral("Filtra i clienti selezionati"));
        TB_CLAEXCEL = Pulsante_classifica(dxTS_CLASSI, barra, "TB_CLAEXCEL", QStringLiteral(" Excel"),
                                          QStringLiteral("Esporta i dati in excel"));
        barra->addStretch(1);
        v->addLayout(barra);
    }
    // Page "Lista Clienti da filtro".
    {
        QVBoxLayout *v = Pagina("dxTS_ETICHE", QStringLiteral("Lista Clienti da filtro"));
        dxTS_ETICHE = v->parentWidget();
        DBG_ETI = Griglia_clienti_classifica(dxTS_ETICHE, QStringLiteral("DBG_ETI"));
        v->addWidget(DBG_ETI->griglia, 1);
        auto *barra = new QHBoxLayout;
        TB_FILLIS = Pulsante_classifica(dxTS_ETICHE, barra, "TB_FILLIS", QStringLiteral(" Stampa"),
                                        QStringLiteral("Esegue la stampa"));
        TB_FILETI = Pulsante_classifica(dxTS_ETICHE, barra, "TB_FILETI", QStringLiteral(" Etichette"),
                                        QStringLiteral("Esegue la stampa delle etichette"));
        TB_FILEXPAND = Pulsante_classifica(dxTS_ETICHE, barra, "TB_FILEXPAND", QStringLiteral(" Espande"),
                                           QStringLiteral("Espande il dettaglio del raggruppamento"));
        TB_FILCOLLAP = Pulsante_classifica(dxTS_ETICHE, barra, "TB_FILCOLLAP", QStringLiteral(" Riduce"),
                                           QStringLiteral("Riduce il dettaglio al raggruppamento"));
        TB_FILEXCEL = Pulsante_classifica(dxTS_ETICHE, barra, "TB_FILEXCEL", QStringLiteral(" Excel"),
                                          QStringLiteral("Esporta i dati in excel"));
        barra->addStretch(1);
        v->addLayout(barra);
    }

    // The groupings of the count and of the list.
    PMENU_RAG = new QMenu(this);
    PMENU_RAG->setObjectName(QStringLiteral("PMENU_RAG"));
    PMENU_LIS = new QMenu(this);
    PMENU_LIS->setObjectName(QStringLiteral("PMENU_LIS"));
    // Both menus are filled from the same tags, with titles from the grouping table. Tag 8 is
    // offered for the counts only, while the list gets the extra tag 11, which stands for no
    // grouping.
    for (int tag : Voci_raggruppamento_classificazione()) {
        const QString titolo = QString::fromLatin1(Raggruppamento_classificazione_tag(tag).titolo);
        QAction *a = PMENU_RAG->addAction(titolo);
        a->setData(tag);
        QObject::connect(a, &QAction::triggered, this, [this, tag] { MENU_REGClick(tag); });
        if (tag != 8) {
            QAction *l = PMENU_LIS->addAction(titolo);
            l->setData(tag);
            QObject::connect(l, &QAction::triggered, this, [this, tag] { MENU_LISClick(tag); });
        }
    }
    // One item serves two buttons: its text becomes "Cliente" or "Cap" just before the menu opens,
    // while its tag stays 11. The order itself travels in Ordina_per_cap.
    QAction *clicap = PMENU_LIS->addAction(QStringLiteral("Cliente"));
    clicap->setObjectName(QStringLiteral("MENU_CLICAP"));
    clicap->setData(11);
    clicap->setToolTip(QStringLiteral("Normale"));
    QObject::connect(clicap, &QAction::triggered, this, [this] { MENU_LISClick(11); });
    // This menu serves both the list and the filtered list; MENU_ETIClick tells them apart by the
    // page in view.
    PMENU_ETI = new QMenu(this);
    PMENU_ETI->setObjectName(QStringLiteral("PMENU_ETI"));
    QObject::connect(PMENU_ETI->addAction(QStringLiteral("Normale")), &QAction::triggered, this,
                     [this] { MENU_ETIClick(0); });
    QMenu *partenza = PMENU_ETI->addMenu(QStringLiteral("Selezione etichetta di partenza"));
    partenza->setObjectName(QStringLiteral("MENU_PARTENZA"));
    // The grid of numbers sits in the submenu through a widget action, which takes ownership of
    // it. A click on one of its buttons triggers no menu action, so the menus would stay open:
    // both are hidden by hand before the printing starts.
    auto *numeri = new QWidgetAction(partenza);
    numeri->setDefaultWidget(new Partenza_etichette_classifica(partenza, 2, 24, 9, [this, partenza](int n) {
        partenza->hide();
        PMENU_ETI->hide();
        MENU_ETIClick(n);
    }));
    partenza->addAction(numeri);
    // Opens the menu at the lower left corner of its button. popup returns at once, so the choice
    // arrives later through the signals of the actions.
    auto apri_menu = [](QMenu *m, QWidget *sotto) { m->popup(sotto->mapToGlobal(QPoint(0, sotto->height()))); };
    // The flag must be set before an item is picked, because MENU_LISClick takes only the tag and
    // reads the order from Ordina_per_cap.
    QObject::connect(TB_XCLI, &QToolButton::clicked, this, [this, clicap, apri_menu] {
        clicap->setText(QStringLiteral("Cliente"));
        Ordina_per_cap = false;
        apri_menu(PMENU_LIS, TB_XCLI);
    });
    QObject::connect(TB_XCAP, &QToolButton::clicked, this, [this, clicap, apri_menu] {
        clicap->setText(QStringLiteral("Cap"));
        Ordina_per_cap = true;
        apri_menu(PMENU_LIS, TB_XCAP);
    });
    QObject::connect(TB_CLARAG, &QToolButton::clicked, this, [this, apri_menu] { apri_menu(PMENU_RAG, TB_CLARAG); });
    QObject::connect(TB_ETILIS, &QToolButton::clicked, this, [this, apri_menu] { apri_menu(PMENU_ETI, TB_ETILIS); });
    QObject::connect(TB_FILETI, &QToolButton::clicked, this, [this, apri_menu] { apri_menu(PMENU_ETI, TB_FILETI); });
    QObject::connect(TB_STALIS, &QToolButton::clicked, this, [this] { TB_STALISClick(false); });
    QObject::connect(TB_FILLIS, &QToolButton::clicked, this, [this] { TB_STALISClick(true); });
    QObject::connect(TB_STARIE, &QToolButton::clicked, this, [this] { TB_STARIEClick(); });
    QObject::connect(TB_EXPAND, &QToolButton::clicked, this, [this] { TB_EXPCOLClick(false, true); });
    QObject::connect(TB_COLLAP, &QToolButton::clicked, this, [this] { TB_EXPCOLClick(false, false); });
    QObject::connect(TB_FILEXPAND, &QToolButton::clicked, this, [this] { TB_EXPCOLClick(true, true); });
    QObject::connect(TB_FILCOLLAP, &QToolButton::clicked, this, [this] { TB_EXPCOLClick(true, false); });
    QObject::connect(TB_SELRIE, &QToolButton::clicked, this, [this] { TB_SELRIEClick(); });
    QObject::connect(TB_FILTRO, &QToolButton::clicked, this, [this] { TB_FILTROClick(); });
    // The three export buttons share one handler, which chooses the grid from the current page.
    for (ui::ToolButton *b : {TB_LISEXCEL, TB_CLAEXCEL, TB_FILEXCEL})
        QObject::connect(b, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    resize(1000, 720);
}

TFM_SSCLIFATCLASSIFICA::~TFM_SSCLIFATCLASSIFICA()
{
    // The grids read the rows in place: they go first.
    DBG_LIS->Svuota();
    DBG_CLA->Svuota();
    DBG_ETI->Svuota();
    // Another form may have taken the global pointer in the meantime; in that case it is left
    // alone.
    if (FM_SSCLIFATCLASSIFICA == this)
        FM_SSCLIFATCLASSIFICA = nullptr;
}

// The code tables the page reads, opened shared (DITTA by the frame); any
// that cannot be opened closes the form.
bool TFM_SSCLIFATCLASSIFICA::Apri_tabelle()
{
    std::vector<Tabella *> t;
    for (const char *n : {"AREEDIT", "TAB_PRV", "TAB_REG", "ZONE"}) {
        // The form keeps the tables alive through m_tabelle, while t only borrows them for the
        // opening. Each table is allocated on its own, so the borrowed pointers stay valid when
        // the vector grows.
        m_tabelle.push_back(std::make_unique<Tabella>(QLatin1String(n)));
        t.push_back(m_tabelle.back().get());
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, t, {}, catalogo, true);
}

QWidget *TFM_SSCLIFATCLASSIFICA::Primo_campo() const
{
    return ME_DATAELAB;
}

// The table written by the run and read by every later count, list and filter. Its name must match
// the file that Catena deletes before a new run.
QString TFM_SSCLIFATCLASSIFICA::Tabella_risultato() const
{
    return Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("__CLFTCL"));
}

// Until a sort or grouping is chosen, the list shows the rows of the run; after MENU_LISClick it
// shows m_lista. Printing goes through here, so that it uses the same rows as the grid.
SqlRowSet &TFM_SSCLIFATCLASSIFICA::Righe_lista()
{
    return m_lista_propria ? *m_lista : Righe_esecuzione();
}

// Brings the form back to its starting state. The grids are emptied first because they read the
// row sets cleared just after. The stored options are read near the end, once the base class and
// the lines here have cleared the fields; read earlier, they would be wiped.
void TFM_SSCLIFATCLASSIFICA::Azzera_variabili()
{
    if (DBG_LIS) {
        DBG_LIS->Svuota();
        DBG_CLA->Svuota();
        DBG_ETI->Svuota();
    }
    m_classi->clear();
    m_etiche->clear();
    m_lista->clear();
    m_lista_propria = false;
    m_gruppi_classi.clear();
    Statistica_base::Azzera_variabili();
    for (QCheckBox *c : {CE_CLIATT, CE_CLINON, CE_CLICON})
        c->setChecked(true);
    CT_STATUS->setChecked(false);
    CT_CATEGORIA->setChecked(false);
    ED_AREACON->setEnabled(true);
    ED_AREACON->clear();
    ED_REGIONE->clear();
    m_cartella_contatti.clear();
    Celle.Svuota();
    Ordina_per_cap = false;
    Selezione_attiva = false;
    // Tag 1 is the count by region, the same one Interroga opens, and 11 the list without groups;
    // titles and tags must agree with the rows each run starts from.
    Tag_classi = 1;
    Tag_lista = 11;
    Titolo_classi = QStringLiteral("Regione");
    TB_SELRIE->setText(QStringLiteral(" Abilita selezione clienti"));
    DBG_CLA->griglia->viewport()->unsetCursor();
    // The plain list starts without groups, so its expand and reduce buttons are hidden, and the
    // filter button waits for a selected cell. The filtered list is always grouped, so its two
    // buttons stay visible.
    for (ui::ToolButton *b : {TB_EXPAND, TB_COLLAP, TB_FILTRO, TB_FILEXPAND, TB_FILCOLLAP})
        b->setVisible(b == TB_FILEXPAND || b == TB_FILCOLLAP);
    Leggi_opzioni();
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Without an options file the fields stay as the reset left them. The area read is also kept in
// m_cartella_contatti, from which CE_CLICONClick puts it back when the contacts are switched on
// again.
void TFM_SSCLIFATCLASSIFICA::Leggi_opzioni()
{
    const QString file = File_opzioni();
    if (!QFileInfo::exists(file))
        return;
    IniFile ini(file.toStdString());
    for (int k = 0; k < 5; ++k)
        ED_CAT[size_t(k)]->setText(ini.readString(kSezioneClassifica, QStringLiteral("Categoria %1").arg(k + 1)));
    ED_AREACON->setText(ini.readString(kSezioneClassifica, QStringLiteral("Area Contatti")));
    m_cartella_contatti = ED_AREACON->text();
    // A stored code gets its description; one no longer there goes.
    for (ui::CodeEdit *e : ED_CAT)
        if (!e->text().trimmed().isEmpty() && !Cerca_categoria(e, false))
            e->clear();
}

// Looks up the code in the field and reports whether it exists. When found, the code is written
// back in the form the lookup returned and the description goes to the label, which for ED_CAT3 is
// LB_D_CAT3. When not found, the label is cleared; the text itself is cleared only if lista is
// set, so after a check with lista false the caller still has what was typed and can decide what
// to do.
bool TFM_SSCLIFATCLASSIFICA::Cerca_categoria(QLineEdit *e, bool lista)
{
    QString descrizione, trovato;
    auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + e->objectName().mid(3));
    if (Cerca_status_clifor(e->text().trimmed().toUpper(), descrizione, trovato, lista, nullptr) > 0) {
        e->setText(trovato);
        if (l)
            l->setText(descrizione.trimmed());
        return true;
    }
    if (l)
        l->clear();
    if (lista)
        e->clear();
    return false;
}

void TFM_SSCLIFATCLASSIFICA::Uscita_campo(QWidget *w, bool cambiato)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    // ED_CATEGORIA starts with the same letters as the five class fields but is an ordinary
    // filter, so it is excluded here and handled by m_filtri.
    if (e->objectName().startsWith(u"ED_CAT") && e != ED_CATEGORIA) {
        if (!cambiato)
            return;
        // An emptied field only loses its description. A code that is not found is looked up a
        // second time with the list, and the focus goes back to the field so that the user sees
        // the outcome before moving on.
        if (e->text().trimmed().isEmpty()) {
            if (auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + e->objectName().mid(3)))
                l->clear();
        } else if (!Cerca_categoria(e, false)) {
            Cerca_categoria(e, true);
            e->setFocus();
        }
        return;
    }
    m_filtri->Uscita(e, cambiato);
}

bool TFM_SSCLIFATCLASSIFICA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    return Statistica_base::inputKeyDown(w, e);
}

// Switching the contacts off empties and locks the area. Switching them on restores the area read
// from the options, not one typed since, because m_cartella_contatti is set only by the reset and
// by Leggi_opzioni.
void TFM_SSCLIFATCLASSIFICA::CE_CLICONClick()
{
    if (CE_CLICON->isChecked()) {
        ED_AREACON->setText(m_cartella_contatti);
        ED_AREACON->setEnabled(true);
    } else {
        ED_AREACON->clear();
        ED_AREACON->setEnabled(false);
    }
}

void TFM_SSCLIFATCLASSIFICA::BTR_REGPROVClick()
{
    Regione_da_provincia(ED_REGIONE);
}

// Checks the customer tables and copies the filters into members before the chain is built. On
// each failure it shows a message, resets the form and returns false, so a caller must not go on
// with the old contents of the fields.
bool TFM_SSCLIFATCLASSIFICA::Controlli()
{
    // The contacts area: a folder of this installation holding CLIENTI,
    // checked before it is kept.
    const QString scritta = CE_CLICON->isChecked() ? ED_AREACON->text().trimmed() : QString();
    // Cleared first, so that the contacts table of an earlier run is not used when the area is now
    // blank. A blank area is no error: the run simply has no contacts table.
    m_clienti_contatti.clear();
    bool contatti_ok = true;
    if (!scritta.isEmpty()) {
        m_clienti_contatti = Tabella_anno_sql(QStringLiteral("CLIENTI"), QDir::fromNativeSeparators(scritta));
        contatti_ok = !m_clienti_contatti.isEmpty();
    }
    {
        // The options are stored before the failure checks below. Their reset rereads this file,
        // so the categories and the area just typed come back on the page and need not be entered
        // again.
        IniFile ini(File_opzioni().toStdString());
        for (int k = 0; k < 5; ++k)
            ini.writeString(kSezioneClassifica, QStringLiteral("Categoria %1").arg(k + 1), ED_CAT[size_t(k)]->text());
        ini.writeString(kSezioneClassifica, QStringLiteral("Area Contatti"), ED_AREACON->text());
        // The folder of the options file may not exist yet, and it has to be there before the file
        // is saved.
        QDir().mkpath(QFileInfo(File_opzioni()).absolutePath());
        ini.save();
    }
    m_clienti_azienda =
        Percorso_tabella_sql(Cerca_cartella_file(QStringLiteral("CLIENTI.DBF")), QStringLiteral("CLIENTI"));
    if (m_clienti_azienda.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file Clienti è inesistente.\n\nImpossibile proseguire."));
        Azzera_variabili();
        return false;
    }
    if (!contatti_ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file Clienti, prelevato da altra area è inesistente.\n\n"
                                        "Tali Clienti non verranno considerati"));
        Azzera_variabili();
        return false;
    }
    // The codes are trimmed and put in upper case once, here. Catena and Selezione_stampa both
    // work on these copies, so a printed list names the text filters of its own run even when the
    // fields have been edited since.
    auto t = [](const QLineEdit *e) { return e->text().trimmed().toUpper(); };
    m_status = t(ED_STATUS);
    m_gruppo = t(ED_GRUPPO);
    m_categoria = t(ED_CATEGORIA);
    m_provincia = t(ED_PROV);
    m_dacap = t(ED_DACAP);
    m_acap = t(ED_ACAP);
    m_escludi_status = CT_STATUS->isChecked();
    m_escludi_categoria = CT_CATEGORIA->isChecked();
    // The later counts and filters on the result table reuse these categories. Reading the fields
    // again at that point could classify by codes that differ from those of the run.
    for (int k = 0; k < 5; ++k)
        Categorie[size_t(k)] = t(ED_CAT[size_t(k)]);
    // The provinces of "Regione da provincia".
    // A region no province names sets no condition.
    m_regione_provincia = ED_REGIONE->text().trimmed();
    m_province = Province_regione(m_regione_provincia);
    return true;
}

// Fills the request from the copied filters and the page, finds the invoice tables and turns the
// chain's phases into steps for the frame. It returns false, after an error, when no invoice table
// is usable.
bool TFM_SSCLIFATCLASSIFICA::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_classificazione r;
    r.filtri.status = m_status;
    r.filtri.gruppo = m_gruppo;
    r.filtri.categoria = m_categoria;
    r.filtri.provincia = m_provincia;
    r.filtri.dacap = m_dacap;
    r.filtri.acap = m_acap;
    r.filtri.regione = Stringa_in_intero(AE_COD_REG->text());
    r.filtri.zona = Stringa_in_intero(AE_COD_ZON->text());
    r.filtri.agente = Stringa_in_intero(AE_COD_AGE->text());
    r.escludi_status = m_escludi_status;
    r.escludi_categoria = m_escludi_categoria;
    r.province_regione = m_province;
    r.categorie = Categorie;
    r.fatturano = CE_CLIATT->isChecked();
    r.non_fatturano = CE_CLINON->isChecked();
    r.contatti = CE_CLICON->isChecked();
    r.clienti = m_clienti_azienda;
    r.clienti_contatti = m_clienti_contatti;
    // The invoices of the working year and of the year before, both under
    // the working year's causals; a year without its table is said and
    // left out.
    const int anno = Anno_lavoro();
    // In a working year 2024 this loads 2024 and 2023.
    Anni_precedenti anni;
    anni.Carica({.anno = anno, .anni = {anno, anno - 1}, .tabelle = {QStringLiteral("FATTURE")}});
    const QString causali =
        Percorso_tabella_sql(Cerca_cartella_file(QStringLiteral("CAUSAMAG.DBF")), QStringLiteral("CAUSAMAG"));
    // A year counts only with both its invoices and the causals. Since one causals table serves
    // both years, its absence drops both of them and leads to the error below.
    for (const Anno_area &a : anni.Anni()) {
        const QString fatture = a.Sql(QStringLiteral("FATTURE"));
        if (fatture.isEmpty() || causali.isEmpty())
            Mostra_messaggio(Avviso_tabella_mancante(Documenti_fatturato::Fatture, a.anno,
                                                     a.corrente ? QStringLiteral("X") : a.cartella));
        else
            r.fatture.emplace_back(fatture, causali);
    }
    if (r.fatture.empty()) {
        Errore_statistica(1, QStringLiteral("nessuna tabella delle fatture"));
        return false;
    }
    r.risultato = Tabella_risultato();
    // Removes the result of the previous run before the chain writes its own. Nothing happens if
    // the file is not there, as the return value is ignored.
    QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("__CLFTCL.DBF")));
    std::vector<Fase_fatturati> fasi = Catena_classificazione(r);
    // The rows, values and types are moved out, so the phases must not be read after this loop.
    for (Fase_fatturati &f : fasi)
        passi.push_back(
            {f.stato, std::move(f.righe), std::move(f.valori), std::move(f.tipi), f.fase, f.etichetta, f.solo_stato});
    return true;
}

// Opens one phase into a row set for the regroupings and the filter. Clearing the set drops rows a
// grid may be showing, so the caller empties its grid first. On failure the error is shown and the
// whole form is reset; the caller must then return without touching grids, tags or titles, which
// already hold their starting values.
bool TFM_SSCLIFATCLASSIFICA::Apri_risultato(const Fase_fatturati &f, SqlRowSet &righe)
{
    SB_INFO->setPanelText(0, f.stato);
    SB_INFO->setPanelText(1, QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    righe.clear();
    const bool ok = Connessione().open(f.righe, righe, f.valori);
    // Restored before the outcome is tested, so an error message never appears under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    if (ok)
        return true;
    Errore_statistica(f.fase, Connessione().lastError());
    Azzera_variabili();
    return false;
}

// Runs the steps of the base class first, because the count reads the result table they write. The
// count by region goes into m_classi here and reaches the grid later, in Carica_griglia.
bool TFM_SSCLIFATCLASSIFICA::Interroga()
{
    if (!Statistica_base::Interroga())
        return false;
    // Phase 5: the count by region.
    m_classi->clear();
    const Fase_fatturati f = Istruzione_conteggi_classificazione(Tabella_risultato(), 1, Categorie);
    SB_INFO->setPanelText(0, f.stato);
    if (!Connessione().open(f.righe, *m_classi, f.valori)) {
        Errore_statistica(f.fase, Connessione().lastError());
        return false;
    }
    SB_INFO->setPanelText(0, QString());
    return true;
}

// Shows m_classi in the count grid. The group texts are collected in row order first, because the
// cell colours and the filter both translate between a row number and its GR1 value through this
// list.
void TFM_SSCLIFATCLASSIFICA::Carica_classi()
{
    m_gruppi_classi.clear();
    for (m_classi->first(); !m_classi->eof(); m_classi->next())
        m_gruppi_classi << m_classi->getString("GR1");
    // The loop above ends past the last row, so the set is brought back to its start before the
    // grid takes it.
    m_classi->first();
    std::vector<ui::GridBand> b = DBG_CLA->griglia->bands();
    // Band 0 carries the title of the grouping and bands 1 to 5 the descriptions of the
    // categories, so the second category's label goes to band 2. Bands 6 and 7 keep their
    // captions.
    b[0].caption = Titolo_classi;
    for (int k = 0; k < 5; ++k)
        b[size_t(k + 1)].caption = LB_D_CAT[size_t(k)]->text();
    DBG_CLA->griglia->setBands(b);
    DBG_CLA->Mostra(*m_classi);
    DBG_CLA->griglia->viewport()->update();
}

// Shows a finished run in its starting form: the list without groups and the counts by region. The
// tags are set together with the rows, since printing and filtering trust them to describe what is
// on screen.
void TFM_SSCLIFATCLASSIFICA::Carica_griglia()
{
    Righe_esecuzione().first();
    DBG_LIS->Mostra(Righe_esecuzione());
    DBG_LIS->griglia->setColumnVisible(DBG_LIS->Colonna(QStringLiteral("GR1")), false);
    Tag_classi = 1;
    Titolo_classi = QStringLiteral("Regione");
    Tag_lista = 11;
    Carica_classi();
}

// The frame's own print and export buttons are hidden because each result page has its own.
// Removing a tab does not delete its page, so dxTS_ETICHE remains usable and TB_FILTROClick can
// add it again.
void TFM_SSCLIFATCLASSIFICA::Dopo_risultato()
{
    Mostra_comando(TB_PRINT, false);
    if (TB_EXCEL)
        Mostra_comando(TB_EXCEL, false);
    // The filtered list shows once a filter ran.
    if (const int i = DX_DOCUMENTO->indexOf(dxTS_ETICHE); i >= 0)
        DX_DOCUMENTO->removeTab(i);
    DX_DOCUMENTO->setCurrentWidget(dxTS_LISTA);
}

// Counts the result table again by another grouping. The tag and the title change only after the
// rows are open, so they never describe rows that were not loaded.
void TFM_SSCLIFATCLASSIFICA::MENU_REGClick(int tag)
{
    DBG_CLA->Svuota();
    Fase_fatturati f = Istruzione_conteggi_classificazione(Tabella_risultato(), tag, Categorie);
    f.stato = kStatoRaggruppamento;
    if (!Apri_risultato(f, *m_classi))
        return;
    Tag_classi = tag;
    Titolo_classi = QString::fromLatin1(Raggruppamento_classificazione_tag(tag).titolo);
    // Other rows now: the cells marked on the old ones go.
    Celle.Svuota();
    TB_FILTRO->setVisible(false);
    Carica_classi();
    DBG_CLA->griglia->setFocus();
}

// Reopens the list from the result table, sorted by name or post code and grouped by the tag; 11
// means no groups. From here on Righe_lista returns m_lista instead of the rows of the run.
void TFM_SSCLIFATCLASSIFICA::MENU_LISClick(int tag)
{
    DBG_LIS->Svuota();
    Fase_fatturati f = Istruzione_lista_classificazione(Tabella_risultato(), tag, Ordina_per_cap);
    f.stato = kStatoRaggruppamento;
    if (!Apri_risultato(f, *m_lista))
        return;
    m_lista_propria = true;
    Tag_lista = tag;
    const int gr1 = DBG_LIS->Colonna(QStringLiteral("GR1"));
    // Tag 11 is not a grouping, so its title comes from the order chosen and the grouping table is
    // not asked for it.
    const QString titolo = tag == 11 ? (Ordina_per_cap ? QStringLiteral("Cap") : QStringLiteral("Cliente"))
                                     : QString::fromLatin1(Raggruppamento_classificazione_tag(tag).titolo);
    DBG_LIS->Modifica_colonna(gr1, [&titolo](ui::GridColumn &c) { c.caption = titolo; });
    // The second argument names the columns to group by; an empty one gives a flat list. The
    // grouping column and the expand and reduce buttons are then shown only when there are groups.
    DBG_LIS->Mostra(*m_lista, tag == 11 ? std::vector<int>{} : std::vector<int>{gr1});
    DBG_LIS->griglia->setColumnVisible(gr1, tag != 11);
    TB_EXPAND->setVisible(tag != 11);
    TB_COLLAP->setVisible(tag != 11);
    DBG_LIS->griglia->setFocus();
}

void TFM_SSCLIFATCLASSIFICA::TB_EXPCOLClick(bool filtro, bool espandi)
{
    Lista_selezione &g = filtro ? *DBG_ETI : *DBG_LIS;
    {
        // The hourglass lasts until the end of this block, so it is gone before the status text is
        // cleared and the focus returns.
        Clessidra clessidra;
        SB_INFO->setPanelText(0, kStatoRaggruppamento);
        SB_INFO->setPanelText(1, QString());
        if (espandi)
            g.griglia->expandAll();
        else
            g.griglia->collapseAll();
        // Reducing the groups can hide the row that was current, so the cursor goes to the first
        // one; an empty grid has no row to select.
        if (g.griglia->gridModel()->rowCount() > 0)
            g.griglia->setCurrentIndex(g.griglia->gridModel()->index(0, 0));
    }
    SB_INFO->setPanelText(0, QString());
    g.griglia->setFocus();
}

// Switches the cell selection on and off. Either way the marked cells are dropped and the filter
// button is hidden, so each selection starts empty. TB_FILTROClick also calls it, to end the
// selection once the filtered rows are open.
void TFM_SSCLIFATCLASSIFICA::TB_SELRIEClick()
{
    Selezione_attiva = !Selezione_attiva;
    if (Selezione_attiva)
        DBG_CLA->griglia->viewport()->setCursor(Qt::PointingHandCursor);
    else
        DBG_CLA->griglia->viewport()->unsetCursor();
    TB_SELRIE->setText(Selezione_attiva ? QStringLiteral(" Disabilita selezione clienti")
                                        : QStringLiteral(" Abilita selezione clienti"));
    TB_FILTRO->setVisible(false);
    Celle.Svuota();
    DBG_CLA->griglia->viewport()->update();
}

// Passes a click on the count grid to the cell selection; it does nothing while the selection is
// off or when the row lies outside the counts. The filter button is visible only as long as at
// least one cell is marked.
void TFM_SSCLIFATCLASSIFICA::DBG_CLAClick(int riga, int colonna)
{
    if (!Selezione_attiva || riga < 0 || riga >= m_classi->recordCount())
        return;
    // Tells the selection whether the given cell of the clicked row holds a count other than zero.
    // It can be asked about any column, not just the one clicked; an unknown column and a blank
    // value both count as zero.
    auto numero = [this, riga](int c) {
        const int k = m_classi->columnIndex(Campo_cella_classificazione(c).toStdString());
        return k >= 0 && SqlRowSet::textOf(m_classi->valueAt(riga, k)).trimmed().toDouble() != 0;
    };
    if (!Celle.Clic(riga, colonna, numero))
        return;
    TB_FILTRO->setVisible(!Celle.Vuota());
    DBG_CLA->griglia->viewport()->update();
}

// Opens the customers behind the marked cells and shows them on a page of their own, grouped like
// the counts. Grouping 8 does not ask for the order and uses the name. Otherwise button 1 is the
// order by name, and any other answer gives the order by post code.
void TFM_SSCLIFATCLASSIFICA::TB_FILTROClick()
{
    const bool per_cap =
        Tag_classi == 8 ? false
                        : Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di "
                                                            "ordinamento :"),
                                             QStringLiteral(" Ordine "),
                                             {QStringLiteral("Per Ragione Sociale"), QStringLiteral("Per Cap")}) != 1;
    DBG_ETI->Svuota();
    // The cells hold row numbers, which mean something only together with the group texts and the
    // grouping of the counts now shown. All of them are read here, before the selection is
    // switched off below and the cells are emptied.
    const Fase_fatturati f = Istruzione_filtro_classificazione(Tabella_risultato(), Tag_classi, Celle.Celle(),
                                                               m_gruppi_classi, Categorie, per_cap);
    if (!Apri_risultato(f, *m_etiche))
        return;
    if (Selezione_attiva)
        TB_SELRIEClick();
    const int gr1 = DBG_ETI->Colonna(QStringLiteral("GR1"));
    DBG_ETI->Modifica_colonna(gr1, [this](ui::GridColumn &c) { c.caption = Titolo_classi; });
    std::vector<ui::GridBand> b = DBG_ETI->griglia->bands();
    b[0].caption = Titolo_classi;
    DBG_ETI->griglia->setBands(b);
    DBG_ETI->Mostra(*m_etiche, {gr1});
    DBG_ETI->griglia->setColumnVisible(gr1, true);
    if (DX_DOCUMENTO->indexOf(dxTS_ETICHE) < 0)
        DX_DOCUMENTO->addTab(dxTS_ETICHE, QStringLiteral("Lista Clienti da filtro"));
    DX_DOCUMENTO->setCurrentWidget(dxTS_ETICHE);
    DBG_ETI->griglia->setFocus();
}

// Builds the line of filters printed above the list, skipping those not set; a zero code for zone,
// region or agent counts as not set. Status "A" described as "Attivo" gives "Status : A/attivo".
// Text filters come from the copies made by Controlli, while the numeric codes and the
// descriptions are read from the page at the time of printing.
QString TFM_SSCLIFATCLASSIFICA::Selezione_stampa() const
{
    QString s;
    auto basso = [](const QLabel *l) { return l->text().trimmed().toLower(); };
    if (!m_status.isEmpty())
        s += (m_escludi_status ? QStringLiteral("Status diverso da : ") : QStringLiteral("Status : ")) + m_status +
             u'/' + basso(LB_D_STATUS) + QStringLiteral("  ");
    if (!m_categoria.isEmpty())
        s += (m_escludi_categoria ? QStringLiteral("Categoria diversa da ") : QStringLiteral("Categoria : ")) +
             m_categoria + u'/' + LB_D_CATEGORIA->text().trimmed() + QStringLiteral("  ");
    if (!m_provincia.isEmpty())
        s += QStringLiteral("Provincia : ") + m_provincia + u'/' + basso(LB_D_PROV) + QStringLiteral("  ");
    if (!m_gruppo.isEmpty())
        s += QStringLiteral("Gruppo : ") + m_gruppo + QStringLiteral("   ");
    if (!m_province.isEmpty())
        s += QStringLiteral("Regione : ") + m_regione_provincia + QStringLiteral("   ");
    if (const int z = Stringa_in_intero(AE_COD_ZON->text()); z != 0)
        s += QStringLiteral("Zona : %1/").arg(z) + basso(LB_D_COD_ZON) + QStringLiteral("   ");
    if (const int r = Stringa_in_intero(AE_COD_REG->text()); r != 0)
        s += QStringLiteral("Regione : %1/").arg(r) + LB_D_COD_REG->text().trimmed() + QStringLiteral("   ");
    if (const int a = Stringa_in_intero(AE_COD_AGE->text()); a != 0)
        s += QStringLiteral("Agente : %1/").arg(a) + basso(LB_D_COD_AGE) + QStringLiteral("   ");
    // The post codes are printed as a range, so they appear only when both ends are set: 20100 and
    // 20199 give "Cap : 20100/20199".
    if (!m_dacap.isEmpty() && !m_acap.isEmpty())
        s += QStringLiteral("Cap : ") + m_dacap + u'/' + m_acap + QStringLiteral("  ");
    return s;
}

// Common path of the three prints: loads the template, passes the options to it as tags, prints
// the rows and puts the grid back in order. tag_righe goes to the rows' pipeline, tag_report to
// the layout, and salta is the number of labels left blank at the start. It returns false without
// printing when the template cannot be loaded.
bool TFM_SSCLIFATCLASSIFICA::Stampa_classificazione(const QString &modello, Lista_selezione &griglia, SqlRowSet &righe,
                                                    const std::vector<std::pair<QString, QString>> &etichette,
                                                    int tag_righe, int tag_report, int salta, bool margini)
{
    if (!Carica_modello_report(Report(), modello + QStringLiteral(".rtm"))) {
        Mostra_messaggio(Modello_mancante_classifica(modello));
        griglia.griglia->setFocus();
        return false;
    }
    Report().layout().tag = tag_report;
    Report().layout().skipLabels = salta;
    // The grid shares this row set and may have moved its position, so it is rewound before
    // printing, and once more afterwards.
    righe.first();
    std::unique_ptr<report::Pipeline> p = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), righe);
    p->tag = tag_righe;
    const bool ok = Stampa_lista(Report(), *p, Ditta(), etichette, margini);
    SB_INFO->setPanelText(0, QStringLiteral(" Ripristino in corso ..."));
    SB_INFO->setPanelText(1, QString());
    righe.first();
    // All groups are opened again after the print, including those the user had reduced, and the
    // first row becomes current.
    griglia.griglia->expandAll();
    if (griglia.griglia->gridModel()->rowCount() > 0)
        griglia.griglia->setCurrentIndex(griglia.griglia->gridModel()->index(0, 0));
    griglia.griglia->setFocus();
    SB_INFO->setPanelText(0, QString());
    return ok;
}

void TFM_SSCLIFATCLASSIFICA::TB_STARIEClick()
{
    // The label names must match those in the template. The description carries the title of the
    // current grouping, so the sheet says what its rows are counted by.
    std::vector<std::pair<QString, QString>> e{{QStringLiteral("LBS_DESCRIZIONE"), Titolo_classi},
                                               {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}};
    for (int k = 0; k < 5; ++k)
        e.emplace_back(QStringLiteral("LBS_CAT%1").arg(k + 1), LB_D_CAT[size_t(k)]->text().trimmed().toLower());
    Stampa_classificazione(kRiepilogoClassifica, *DBG_CLA, *m_classi, e, 0, 0, 0, true);
}

// Prints the list or the filtered list. The filtered one is always grouped, the other whenever its
// tag is not 11. A flat list passes 0 and 0 as tags; a grouped one passes 1 for the layout, and 1
// or 0 for the rows depending on the answer about page breaks.
void TFM_SSCLIFATCLASSIFICA::TB_STALISClick(bool filtro)
{
    Lista_selezione &g = filtro ? *DBG_ETI : *DBG_LIS;
    SqlRowSet &righe = filtro ? *m_etiche : Righe_lista();
    const bool raggruppata = filtro || Tag_lista != 11;
    // The template is looked for here, as "PER_" plus the name or as the plain name, before the
    // question about page breaks, so the user is not asked about a print that has no template.
    if (!QFileInfo::exists(QDir(Sessione_corrente().Area_modelli)
                               .filePath(QStringLiteral("PER_") + kListaClassifica + QStringLiteral(".rtm"))) &&
        !QFileInfo::exists(
            QDir(Sessione_corrente().Area_modelli).filePath(kListaClassifica + QStringLiteral(".rtm")))) {
        Mostra_messaggio(Modello_mancante_classifica(kListaClassifica));
        g.griglia->setFocus();
        return;
    }
    int salto = 0;
    // Only grouped rows have something to break between, so a flat list skips the question. The
    // second button, No, is the default.
    if (raggruppata)
        salto =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare il salto pagina fra "
                                           "raggruppamenti ?"),
                            QStringLiteral(" Selezione "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si
                ? 1
                : 0;
    Stampa_classificazione(
        kListaClassifica, g, righe,
        {{QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}, {QStringLiteral("LBS_INTE1"), Selezione_stampa()}},
        salto, raggruppata ? 1 : 0, 0, true);
}

// Prints labels from the list when its page is in view, otherwise from the filtered customers. Tag
// 0 starts at the first label; a number from 2 up is the label to start from, and the ones before
// it are skipped: 5 skips 4.
void TFM_SSCLIFATCLASSIFICA::MENU_ETIClick(int tag)
{
    const bool lista = DX_DOCUMENTO->currentWidget() == dxTS_LISTA;
    Stampa_classificazione(kEtichetteClassifica, lista ? *DBG_LIS : *DBG_ETI, lista ? Righe_lista() : *m_etiche, {}, 0,
                           tag, tag >= 2 ? tag - 1 : 0, false);
}

// Lets the user pick a template and opens it in the designer, without rows. Answers 1 and 2 are
// the list and the summary, any other the labels. The designer stays closed if no template has
// been loaded so far, and the form is reset in every case.
void TFM_SSCLIFATCLASSIFICA::Image4DblClick()
{
    const int b =
        Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nSelezionare il modello :"), QStringLiteral(" Modelli "),
                           {QStringLiteral("Lista"), QStringLiteral("Classificazione"), QStringLiteral("Etichette")});
    const QString modello = b == 1 ? kListaClassifica : b == 2 ? kRiepilogoClassifica : kEtichetteClassifica;
    // A template not found leaves the one last loaded.
    Carica_modello_report(Report(), modello + QStringLiteral(".rtm"));
    if (!Report().templateFileName.trimmed().isEmpty())
        Disegna_lista(Report(), nullptr, Ditta());
    Azzera_variabili();
}

// Exports the grid of the page in view. Pages other than the counts and the filtered customers,
// the selection page included, export the main list.
void TFM_SSCLIFATCLASSIFICA::TB_EXCELClick()
{
    QWidget *p = DX_DOCUMENTO->currentWidget();
    if (p == dxTS_ETICHE)
        Esporta_griglia_excel(QStringLiteral("Clienti - Classificazione da filtro"), *DBG_ETI->griglia, SB_INFO);
    else if (p == dxTS_CLASSI)
        Esporta_griglia_excel(QStringLiteral("Clienti - Classificazione Riepilogativa"), *DBG_CLA->griglia, SB_INFO);
    else
        Esporta_griglia_excel(QStringLiteral("Clienti - Classificazione Lista"), *DBG_LIS->griglia, SB_INFO);
}

} // namespace vorn
