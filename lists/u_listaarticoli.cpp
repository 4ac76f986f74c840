/*
 * Shows the article list, works out its computed cells and keeps a multiple selection.
 * Mostra_lista_articoli creates the form once and then reuses it: parameters first, then the run,
 * then the selection copied back. Mostra_form resets the shops, the side tables and the selection.
 * Valore_cella reads the table's row and Valore_risultato the search result's; both leave shop
 * stock, deposit stock and notes to Valore_calcolato. Riga_corrente follows the focused record,
 * fills the panels and reads the shops' stock, which the shop columns then show for that record
 * only.
 */
#include "lists/u_listaarticoli.h"

#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/giacenze.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "lists/valori_articolo.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTAARTICOLI *FM_LISTAARTICOLI = nullptr;

namespace {

const QString kStato = QStringLiteral(" Selezionare il codice articolo e premere INVIO");
// Position k is the shop's index throughout: in these names, in s->negozi and in
// s->giacenze_negozi. Skipping the 7 characters of DBG_LIS gives the field, such as GIACENZA_1.
const char *const kNegozi[5] = {"DBG_LISGIACENZA_1", "DBG_LISGIACENZA_2", "DBG_LISGIACENZA_3", "DBG_LISGIACENZA_4",
                                "DBG_LISGIACENZA_5"};

// GIACENZA_3 has 10 characters and its last one gives k = 2. GIACENZA_6 gives 5 and a non-digit
// gives -2, both refused; k is meaningful only when the result is true.
bool Campo_negozio(const QString &campo, int &k)
{
    if (!campo.startsWith(QLatin1String("GIACENZA_")) || campo.size() != 10)
        return false;
    k = campo.at(9).digitValue() - 1;
    return k >= 0 && k < 5;
}

// Row colours: a deactivated article light red on the whole row; else the
// code cell of an article with a substitute light green (list only); else a
// row of the multiple selection yellow. The focused cell keeps the grid's.
class Colori_articoli : public QStyledItemDelegate
{
public:
    Colori_articoli(ui::DataGrid *griglia, const TFM_LISTAARTICOLI &lista, bool sostituti)
        : QStyledItemDelegate(griglia), m_griglia(griglia), m_lista(lista), m_sostituti(sostituti)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index == m_griglia->currentIndex() && m_griglia->hasFocus())
            return;
        const QAbstractItemModel *m = index.model();
        // Reads another column of the same row through the model. A column the grid lacks gives an
        // empty value, which counts as 0 or as blank text, so the colour that depends on it is not
        // applied.
        auto valore = [&](const char *nome) {
            const int c = m_griglia->columnByName(QString::fromLatin1(nome));
            return c < 0 ? QVariant() : m->index(index.row(), c).data(ui::ValueRole);
        };
        QColor colore;
        const int codice = m_griglia->columnByName(QStringLiteral("DBG_LISCODICE"));
        if (valore("DBG_LISATTIVO").toInt() == 1)
            colore = QColor(255, 225, 225);
        else if (m_sostituti && index.column() == codice && !valore("DBG_LISCODICESOS").toString().trimmed().isEmpty())
            colore = QColor(192, 220, 192);
        // In the result the selection shows only after a text search, which
        // notes where the code column is; the advanced filter does not.
        else if (codice >= 0 && (m_sostituti || m_lista.Risultato_da_ricerca()) &&
                 m_lista.Selezionato(valore("DBG_LISCODICE").toString()))
            colore = QColor(255, 255, 0);
        if (colore.isValid())
            option->backgroundBrush = colore;
    }

private:
    ui::DataGrid *m_griglia;
    const TFM_LISTAARTICOLI &m_lista;
    bool m_sostituti;
};

} // namespace

// What the form keeps: its own side tables, the caller's pointers for the current call, and the
// stock of the focused row. giacenze_negozi counts only while giacenze_lette is true and belongs
// to record_focalizzato.
struct TFM_LISTAARTICOLI::Stato
{
    // The form's own components.
    Tabella listini{QStringLiteral("LISTINI")};
    Tabella tab_cls{QStringLiteral("TAB_CLS")};
    Tabella fornitor{QStringLiteral("FORNITOR")};
    Tabella artcasf{QStringLiteral("ARTCASF")};
    Tabella articoli2{QStringLiteral("ARTICOLI")};
    Tabella artnote{QStringLiteral("ARTNOTE")};
    Tabella depositi{QStringLiteral("DEPOSITI")};
    // The caller's side tables (null: the form's own when open).
    Tabella *p_listini = nullptr, *p_tab_cls = nullptr, *p_fornitor = nullptr, *p_artcasf = nullptr,
            *p_depositi = nullptr;
    Impostazioni_ordini_web web;
    std::array<Colonna_negozio, 5> negozi;
    // True once the shop columns may be shown in this call, through the button or the column
    // chooser; each show starts it at false.
    bool negozi_mostrati = false;
    uint32_t record_focalizzato = 0;
    QString codice_focalizzato;
    std::array<double, 5> giacenze_negozi{};
    bool giacenze_lette = false;
    bool pannello = false;

    Tabella *usa(Tabella *passata, Tabella &propria) const
    {
        if (passata)
            return passata;
        return propria.IsOpen() ? &propria : nullptr;
    }
    // The lookups need a writable handle even from these const methods. The cast is valid because
    // the Stato object itself is created non-const.
    Tabella *listini_() const { return usa(p_listini, const_cast<Tabella &>(listini)); }
    Tabella *tab_cls_() const { return usa(p_tab_cls, const_cast<Tabella &>(tab_cls)); }
    Tabella *fornitor_() const { return usa(p_fornitor, const_cast<Tabella &>(fornitor)); }
    Tabella *artcasf_() const { return usa(p_artcasf, const_cast<Tabella &>(artcasf)); }
    Tabella *depositi_() const { return usa(p_depositi, const_cast<Tabella &>(depositi)); }
};

TFM_LISTAARTICOLI::TFM_LISTAARTICOLI(QWidget *owner)
    : Lista_base(owner, {QStringLiteral("TFM_LISTAARTICOLI"), QStringLiteral(" Articoli di Magazzino"),
                         QStringLiteral("_DBART.INI"),
                         QStringLiteral("Seleziona il codice o i codici multipli evidenziati ed esce"), kStato}),
      s(new Stato)
{
    // The cast counts on the base having laid out the bar horizontally. Inserting at count() - 1
    // puts each button before the layout's last item, so the F5 button comes first and the shops'
    // button after it.
    auto *barra = static_cast<QHBoxLayout *>(TB_BARRE->layout());
    TB_MUL = new ui::ToolButton(QStringLiteral(" F5 - Scelta codici multipli"), TB_BARRE, QStringLiteral("TB_MUL"));
    TB_MUL->setToolTip(QStringLiteral("Permette la scelta del codice evidenziato  per la selezione multipla"));
    TB_MUL->setFocusPolicy(Qt::NoFocus);
    TB_NEGGIA = new ui::ToolButton(QStringLiteral(" Negozi giacenza"), TB_BARRE, QStringLiteral("TB_NEGGIA"));
    TB_NEGGIA->setFocusPolicy(Qt::NoFocus);
    barra->insertWidget(barra->count() - 1, TB_MUL);
    barra->insertWidget(barra->count() - 1, TB_NEGGIA);
    QObject::connect(TB_MUL, &QToolButton::clicked, this, [this] { TB_MULClick(); });
    QObject::connect(TB_NEGGIA, &QToolButton::clicked, this, [this] { TB_NEGGIAClick(); });

    // Builds a caption and a value label in one line and hands the value label back through the
    // reference, so that Riga_corrente can fill it later.
    auto pannello = [this](const char *nome, const char *etichetta, QLabel *&valore, const char *nome_valore) {
        auto *p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(nome));
        auto *h = new QHBoxLayout(p);
        h->setContentsMargins(4, 1, 4, 1);
        h->addWidget(new QLabel(QString::fromLatin1(etichetta), p));
        valore = new QLabel(p);
        valore->setObjectName(QString::fromLatin1(nome_valore));
        h->addWidget(valore, 1);
        return p;
    };
    QWidget *cod = pannello("PN_G_COD", "codice ", PN_CODICE, "PN_CODICE");
    QWidget *des = pannello("PN_G_DES", "descrizione ", PN_DESC, "PN_DESC");
    PN_G_NOT = Pannello_note(this, QStringLiteral("note "), 60, Memo1);
    auto *v = static_cast<QVBoxLayout *>(layout());
    // The tool bar sits in its panel between the grid and the code line.
    v->removeWidget(TB_BARRE);
    auto *PN_G_TAS = new QWidget(this);
    PN_G_TAS->setObjectName(QStringLiteral("PN_G_TAS"));
    auto *tas = new QHBoxLayout(PN_G_TAS);
    tas->setContentsMargins(0, 0, 0, 0);
    tas->addWidget(TB_BARRE);
    // Each insertion goes just before the last item, so the order from top to bottom is bar, code,
    // description, notes, then that last item.
    v->insertWidget(v->count() - 1, PN_G_TAS);
    v->insertWidget(v->count() - 1, cod);
    v->insertWidget(v->count() - 1, des);
    v->insertWidget(v->count() - 1, PN_G_NOT);
    Tenuta_tra_le_scelte = true;
    // The grid is the delegate's parent and deletes it; setItemDelegate does not take ownership.
    DBG_LIS->setItemDelegate(new Colori_articoli(DBG_LIS, *this, true));
    DBG_SQL->setItemDelegate(new Colori_articoli(DBG_SQL, *this, false));
    resize(800, height());
}

// Chiudi_form leaves the deposits table open, so it is closed here. The global pointer is cleared
// only if it still names this form.
TFM_LISTAARTICOLI::~TFM_LISTAARTICOLI()
{
    Chiudi_form();
    s->depositi.Close();
    if (FM_LISTAARTICOLI == this)
        FM_LISTAARTICOLI = nullptr;
}

std::vector<ui::GridColumn> TFM_LISTAARTICOLI::Colonne() const
{
    std::vector<ui::GridColumn> c;
    // The reference returned is good until the next push_back, so each column is completed at
    // once, either through it or through c.back().
    auto col = [&c](const char *campo, const char *didascalia, int larghezza, int tag, const char *chiave = "",
                    const char *sorgente = "") -> ui::GridColumn & {
        ui::GridColumn x = Colonna_lista(campo, didascalia, larghezza, tag, chiave);
        x.sourceTable = QString::fromLatin1(sorgente);
        c.push_back(x);
        return c.back();
    };
    auto destra = [](ui::GridColumn &x) { x.alignment = Qt::AlignRight | Qt::AlignVCenter; };
    auto maiuscolo = [](ui::GridColumn &x) {
        x.upperCase = true;
        x.getText = [](const QVariant &v) { return v.toString().toUpper(); };
    };
    auto testo = [](ui::GridColumn &x) { x.getText = [](const QVariant &v) { return v.toString(); }; };
    auto quantita = [&](ui::GridColumn &x) {
        destra(x);
        x.getText = [](const QVariant &v) { return Testo_quantita(v.toDouble()); };
    };
    maiuscolo(col("CODICE", "codice", 170, 1, "01+UPPER(\"°\")"));
    c.back().canHide = false;
    col("DESC", "descrizione", 330, 1, "02+UPPER(\"°\")").canHide = false;
    // The tag is provisional: Mostra_form sets 0 with a deposit and 4 without one, and shows or
    // hides the column to match.
    testo(col("GIADEP", "giacenza deposito", 107, 4, "", "DEPOSITI"));
    destra(c.back());
    quantita(col("GIACENZA", "giacenza", 100, 0));
    maiuscolo(col("UBICAZIONE", "ubicazione 1", 100, 1, "04+UPPER(\"°\")"));
    testo(col("PREZZO_1", "prezzo", 100, 0, "", "LISTINI"));
    destra(c.back());
    col("UBICAZIO_2", "ubicazione 2", 100, 0);
    testo(col("SCONTI", "% sconti", 90, 0, "", "LISTINI"));
    c.back().visible = false;
    maiuscolo(col("COD_ART_FO", "articolo fornitore", 200, 1, "03+UPPER(\"°\")"));
    col("CODICEBAR", "codice ean", 200, 1, "06+UPPER(\"°\")");
    col("CODICESOS", "codice sostituto", 200, 1, "07+UPPER(\"°\")");
    col("ZFORN", "sigla fornitore", 100, 0);
    testo(col("ZFORNDESC", "descrizioine sigla fornitore", 170, 0, "", "ARTCASF"));
    c.back().visible = false;
    for (const char *f : {"MMCC_FORAB", "SSSS_FORAB"}) {
        auto &x = col(f, f[0] == 'M' ? "MMCC" : "SSSS", 50, 0);
        destra(x);
        x.getText = [](const QVariant &v) { return Testo_conto(v.toDouble()); };
        x.visible = false;
    }
    testo(col("RAG_SOC", "fornitore", 300, 0, "", "FORNITOR"));
    c.back().visible = false;
    col("CLASCONTI", "classe di sconto", 100, 0);
    col("SCONTO_1", "% sconto 1", 70, 4).visible = false;
    col("SCONTO_2", "% sconto 2", 70, 4).visible = false;
    quantita(col("IMPEGNATO", "qtà impegnata", 100, 0));
    quantita(col("ORDINATO", "qtà ordinata", 100, 0));
    testo(col("NOTE_A", "note a", 250, 0, "", "ARTNOTE"));
    testo(col("NOTE_B", "note b", 250, 0, "", "ARTNOTE"));
    auto &attivo = col("ATTIVO", "attivo", 40, 0);
    attivo.alignment = Qt::AlignCenter;
    attivo.visible = false;
    // The field marks deactivation: 1 reads No, while 0 or an empty value reads Si.
    attivo.getText = [](const QVariant &v) { return v.toInt() == 1 ? QStringLiteral("No") : QStringLiteral("Si"); };
    const char *negozi[5] = {"giacenza 1", "giacenza 2", "giacenza_3", "giacenza_4", "giacenza_5"};
    for (int k = 0; k < 5; ++k) {
        auto &x = col(kNegozi[k] + 7, negozi[k], 100, 0, "", "ORDINIWEB");
        destra(x);
        // The value is the row's record: only the focused row shows the stock.
        x.getText = [this, k](const QVariant &v) {
            // Record 0 never shows stock, as it is also the value of record_focalizzato before a
            // row is read. With record 120 focused and its stock read, a cell carrying 120 shows
            // its shop's figure and one carrying 121 stays blank.
            if (!s->giacenze_lette || v.toUInt() == 0 || v.toUInt() != s->record_focalizzato)
                return QString();
            return Testo_giacenza_negozio(s->giacenze_negozi[size_t(k)]);
        };
    }
    return c;
}

void TFM_LISTAARTICOLI::Imposta_parametri(const Parametri_lista_articoli &p)
{
    // These pointers are borrowed for one call; Chiudi_form sets them back to null.
    s->p_listini = p.listini;
    s->p_tab_cls = p.tab_cls;
    s->p_fornitor = p.fornitor;
    s->p_artcasf = p.artcasf;
    s->p_depositi = p.depositi;
    // Price lists run from 1 to 30 and anything else means list 1, so 31 becomes 1. Deposits run
    // from 1 to 32 and anything else becomes 0, which stands for no deposit.
    Listino_lista = (p.listino < 1 || p.listino > 30) ? 1 : p.listino;
    Deposito_lista = (p.deposito < 1 || p.deposito > 32) ? 0 : p.deposito;
    Scelta_multipla = p.scelta_multipla;
    Senza_controlli = p.senza_controlli;
    Modo_selezione = p.modo_selezione;
}

bool TFM_LISTAARTICOLI::Visibile(const char *colonna) const
{
    const int c = DBG_LIS->columnByName(QString::fromLatin1(colonna));
    return c >= 0 && DBG_LIS->columnVisible(c);
}

void TFM_LISTAARTICOLI::Nascondi(const char *colonna)
{
    DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QString::fromLatin1(colonna)), false);
}

// Side tables for the visible columns; a table that cannot be opened hides
// its column (the discount classes only stay closed). At show "% sconti"
// needs the discount classes only; ticked in the chooser it takes the
// price lists too and shows while either of the two is open.
void TFM_LISTAARTICOLI::Prepara_tabelle(bool scelta)
{
    // The order of the conditions matters: the own table is opened only if the column is visible
    // and the caller passed none, and the column is hidden only if that opening fails.
    if (Visibile("DBG_LISZFORNDESC") && !s->p_artcasf && !Apri_tabella_propria(s->artcasf))
        Nascondi("DBG_LISZFORNDESC");
    if (Visibile("DBG_LISRAG_SOC") && !s->p_fornitor && !Apri_tabella_propria(s->fornitor))
        Nascondi("DBG_LISRAG_SOC");
    if (Visibile("DBG_LISPREZZO_1") && !s->p_listini && !Apri_tabella_propria(s->listini))
        Nascondi("DBG_LISPREZZO_1");
    if (Visibile("DBG_LISSCONTI")) {
        if (!s->p_tab_cls)
            Apri_tabella_propria(s->tab_cls);
        if (scelta && !s->p_listini)
            Apri_tabella_propria(s->listini);
        if (scelta && !s->listini_() && !s->tab_cls_())
            Nascondi("DBG_LISSCONTI");
    }
    // Second handle on the articles, read by Valore_risultato for prices and discounts. A failed
    // opening hides nothing; those cells of the search result then stay empty.
    if (Visibile("DBG_LISPREZZO_1") || Visibile("DBG_LISSCONTI"))
        Apri_tabella_propria(s->articoli2);
    if ((Visibile("DBG_LISNOTE_A") || Visibile("DBG_LISNOTE_B")) && !Apri_tabella_propria(s->artnote)) {
        Nascondi("DBG_LISNOTE_A");
        Nascondi("DBG_LISNOTE_B");
    }
    if (Deposito_lista > 0 && Visibile("DBG_LISGIADEP") && !s->p_depositi && !Apri_tabella_propria(s->depositi))
        Nascondi("DBG_LISGIADEP");
    // Shop columns stay hidden until there is a shop list and negozi_mostrati is set, even if they
    // were made visible before.
    for (int k = 0; k < 5; ++k)
        if (Negozio_lista == 0 || !s->negozi_mostrati)
            Nascondi(kNegozi[k]);
    // The notes panel needs both the open table and a visible notes column; the table may still be
    // open after the columns were hidden.
    s->pannello = s->artnote.IsOpen() && (Visibile("DBG_LISNOTE_A") || Visibile("DBG_LISNOTE_B"));
    PN_G_NOT->setVisible(s->pannello);
}

void TFM_LISTAARTICOLI::Prepara_negozi()
{
    // The settings are read again at each show, so the captions and the shop number follow a
    // change made between two calls.
    s->web = Leggi_impostazioni_ordini_web();
    s->negozi = Colonne_negozi(s->web);
    // The qualification is needed: inside the class the plain name means the member, which hides
    // the free function.
    Negozio_lista = vorn::Negozio_lista(s->web);
    s->negozi_mostrati = false;
    s->giacenze_lette = false;
    TB_NEGGIA->setVisible(Negozio_lista > 0);
    auto &cols = Colonne_lista();
    for (int k = 0; k < 5; ++k) {
        const int c = DBG_LIS->columnByName(QString::fromLatin1(kNegozi[k]));
        if (c < 0)
            continue;
        cols[size_t(c)].caption = Negozio_lista > 0 ? s->negozi[size_t(k)].nome : QStringLiteral("inutilizzato");
        cols[size_t(c)].canHide = true;
        DBG_LIS->setColumnVisible(c, false);
    }
    // The captions were changed directly in the column vector, so the header has to be told to
    // redraw them.
    DBG_LIS->model()->headerDataChanged(Qt::Horizontal, 0, int(cols.size()) - 1);
}

void TFM_LISTAARTICOLI::Mostra_form()
{
    // "giacenza deposito" exists only with a deposit.
    auto &cols = Colonne_lista();
    if (const int c = DBG_LIS->columnByName(QStringLiteral("DBG_LISGIADEP")); c >= 0) {
        cols[size_t(c)].tag = Deposito_lista > 0 ? 0 : 4;
        DBG_LIS->setColumnVisible(c, Deposito_lista > 0);
    }
    // Prepara_tabelle reads Negozio_lista, negozi_mostrati and the visibility of the deposit
    // column, so these are settled first.
    Prepara_negozi();
    Prepara_tabelle(false);
    // The form is kept, so the selection of the previous call has to be emptied here.
    Codici_scelti.clear();
    Record_scelti.clear();
    QString titolo = QStringLiteral(" Articoli di Magazzino");
    if (Sessione_corrente().Deposito_utente > 0)
        titolo += QStringLiteral(".             DEPOSITO :  ") +
                  Numero_con_zeri(Sessione_corrente().Deposito_utente, 2) + QStringLiteral(" - ") +
                  Sessione_corrente().Descrizione_deposito_utente.toUpper();
    setWindowTitle(titolo);
    // A disabled button also blocks F5, since TB_MULClick checks isEnabled.
    TB_MUL->setEnabled(Scelta_multipla);
}

void TFM_LISTAARTICOLI::Dopo_scelta_colonne()
{
    if (Negozio_lista == 0)
        for (const char *n : kNegozi)
            Nascondi(n);
    if (Deposito_lista == 0)
        Nascondi("DBG_LISGIADEP");
    // A shop column shown by the user shows the other shops' stock.
    for (const char *n : kNegozi)
        if (Visibile(n))
            s->negozi_mostrati = true;
    // negozi_mostrati must be set by now, or this call would hide the shop columns the user has
    // just ticked.
    Prepara_tabelle(true);
    Riga_corrente();
}

void TFM_LISTAARTICOLI::Chiudi_form()
{
    // depositi is not in this list: only the destructor closes it. Dropping the borrowed pointers
    // below keeps the form from holding a caller's table after the call.
    for (Tabella *t : {&s->listini, &s->tab_cls, &s->fornitor, &s->artcasf, &s->articoli2, &s->artnote})
        t->Close();
    s->p_listini = s->p_tab_cls = s->p_fornitor = s->p_artcasf = s->p_depositi = nullptr;
}

// Shared by both grids for values outside the article row. codice must come trimmed and
// upper-cased, because the notes lookup compares it with a code treated that way.
QVariant TFM_LISTAARTICOLI::Valore_calcolato(const QString &campo, const QString &codice, uint32_t record) const
{
    int k = 0;
    // No stock is looked up here: the cell gets its record number and getText decides, so drawing
    // rows sends no request to the shops.
    if (Campo_negozio(campo, k))
        return double(record);
    if (campo == QLatin1String("GIADEP")) {
        Tabella *d = s->depositi_();
        if (Deposito_lista <= 0 || !d || codice.isEmpty())
            return {};
        try {
            return Testo_quantita(Quantita_deposito(QStringLiteral("A"), codice, Deposito_lista, *d, true));
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
            return {};
        }
    }
    if (campo == QLatin1String("NOTE_A") || campo == QLatin1String("NOTE_B")) {
        if (!s->artnote.IsOpen() || codice.isEmpty())
            return {};
        try {
            Tabella &n = s->artnote;
            n.Refresh();
            n.SetOrder(1);
            // The seek uses the code padded to 20 characters; the comparison then refuses a record
            // of another article.
            if (n.Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
                n.GetTrimString("CODICE").trimmed().toUpper() == codice)
                return n.GetTrimString(campo.toStdString());
        } catch (const TableError &e) {
            // A text shown in the grid: empty; anything else is shown.
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
        }
        return {};
    }
    return {};
}

QVariant TFM_LISTAARTICOLI::Valore_cella(const QString &campo) const
{
    const Tabella &t = *Tabella_lista;
    if (t.Eof())
        return {};
    Tabelle_articolo ta{s->listini_(), s->tab_cls_(), s->fornitor_(),
                        s->artcasf_(), Listino_lista, Visibile("DBG_LISSCONTI")};
    if (campo == QLatin1String("PREZZO_1"))
        return Testo_prezzo_articolo(t, ta);
    if (campo == QLatin1String("SCONTI"))
        return Testo_sconti_articolo(t, ta);
    if (campo == QLatin1String("ZFORNDESC"))
        return Visibile("DBG_LISZFORNDESC") ? Testo_sigla_fornitore(t.GetTrimString("ZFORN"), ta.artcasf) : QString();
    if (campo == QLatin1String("RAG_SOC"))
        return Testo_fornitore_abituale(t.GetInteger("MMCC_FORAB"), t.GetInteger("SSSS_FORAB"), ta.fornitor);
    // The underscore matters: the plain GIACENZA field is read from the table, while GIACENZA_1 to
    // GIACENZA_5 go on to Valore_calcolato even if the table has such fields.
    if (t.FieldNum(campo.toStdString()) && !campo.startsWith(QLatin1String("GIACENZA_")))
        return Valore_tabella(campo);
    return Valore_calcolato(campo, t.GetTrimString("CODICE").trimmed().toUpper(), t.RecNo());
}

QVariant TFM_LISTAARTICOLI::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    // A result without the code column gives an empty code, and prices, discounts, notes and
    // deposit stock then stay empty.
    const QString codice = riga.columnIndex("CODICE") >= 0 ? riga.getString("CODICE").trimmed().toUpper() : QString();
    if (campo == QLatin1String("PREZZO_1") || campo == QLatin1String("SCONTI")) {
        // The select list carries only the shown columns: the prices and
        // discounts come from the form's second handle on the articles.
        Tabella &a = s->articoli2;
        if (!a.IsOpen() || codice.isEmpty())
            return {};
        try {
            a.Refresh();
            a.SetOrder(1);
            if (!a.Seek(codice.leftJustified(20, QLatin1Char(' '))) ||
                a.GetTrimString("CODICE").trimmed().toUpper() != codice)
                return {};
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
            return {};
        }
        Tabelle_articolo ta{s->listini_(), s->tab_cls_(), s->fornitor_(),
                            s->artcasf_(), Listino_lista, Visibile("DBG_LISSCONTI")};
        return campo == QLatin1String("PREZZO_1") ? Testo_prezzo_articolo(a, ta) : Testo_sconti_articolo(a, ta);
    }
    // A derived text needs its source field in the result; when the select list lacks it, the cell
    // is left empty.
    if (campo == QLatin1String("ZFORNDESC"))
        return riga.columnIndex("ZFORN") >= 0 ? Testo_sigla_fornitore(riga.getString("ZFORN"), s->artcasf_())
                                              : QString();
    if (campo == QLatin1String("RAG_SOC"))
        return riga.columnIndex("MMCC_FORAB") >= 0
                   ? Testo_fornitore_abituale(int(riga.getInteger("MMCC_FORAB")), int(riga.getInteger("SSSS_FORAB")),
                                              s->fornitor_())
                   : QString();
    if (Tabella_lista->FieldNum(campo.toStdString()) && !campo.startsWith(QLatin1String("GIACENZA_")))
        return Lista_base::Valore_risultato(campo, riga);
    // The result's record number takes the place of RecNo, so shop cells are compared with the
    // focused record in the same way in both grids.
    return Valore_calcolato(campo, codice, riga.recordNumber());
}

bool TFM_LISTAARTICOLI::Accetta_record()
{
    if (Senza_controlli)
        return true;
    // One message is shown for each broken rule, and the record is accepted only if there is none.
    // With Senza_controlli the rules are not even evaluated.
    const std::vector<int> violate = Regole_violate(*Tabella_lista, true, Modo_selezione);
    for (int r : violate)
        Mostra_messaggio(r == ART_DISATTIVATO ? QStringLiteral("ATTENZIONE ! Articolo disattivato")
                                              : QStringLiteral("ATTENZIONE ! Articolo non selezionabile"));
    return violate.empty();
}

void TFM_LISTAARTICOLI::Libera_vista()
{
    // The kept form takes a caller's table again: the previous view goes.
    DBG_LIS->setGridModel(nullptr);
    // Deleted only after the grid has let go of it, so the grid is not left holding a freed model.
    delete Modello_lista();
}

bool TFM_LISTAARTICOLI::Selezionato(const QString &codice) const
{
    // The padding and the closing bars stop a short code from matching a longer one: AB1 is sought
    // as AB1, 17 blanks and ||, which the entry of AB12 does not contain.
    return Codici_scelti.contains(codice.leftJustified(20, QLatin1Char(' ')) + QStringLiteral("||"));
}

// Toggles the current record in the multiple selection, for the button and for F5. Codici_scelti
// and Record_scelti are changed together and keep the same order.
void TFM_LISTAARTICOLI::TB_MULClick()
{
    ui::DataGrid *g = Griglia_attiva();
    if (!g || !TB_MUL->isEnabled() || !Tabella_lista)
        return;
    Tabella &t = *Tabella_lista;
    uint32_t record = 0;
    if (g == DBG_SQL) {
        if (const SqlRowSet *r = Risultato(); r && r->recordCount() > 0 && !r->eof())
            record = r->recordNumber();
    } else if (!t.Eof()) {
        record = t.RecNo();
    }
    if (record == 0)
        return;
    // Accetta_record reads the table's current record, while a row of the search result may be a
    // different one. The position is noted here, and the table goes back to it before the
    // selection changes.
    const uint32_t prima = t.Eof() ? 0 : t.RecNo();
    QString codice;
    bool accettato = false;
    try {
        t.Refresh();
        t.Go(record);
        if (!t.Eof()) {
            accettato = Accetta_record();
            // Exactly 20 characters, so that with the bars each entry is 22 wide.
            codice = t.GetString("CODICE").leftJustified(20, QLatin1Char(' ')).left(20);
        }
        t.Go(prima);
    } catch (const TableError &e) {
        // A table error leaves the selection as it was; a locked record also passes without a
        // message.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        return;
    }
    if (!accettato)
        return;
    const QString voce = codice + QStringLiteral("||");
    // Entries are fixed-width: position i of a code is position i/22*8 of its record.
    qsizetype i = -1;
    for (qsizetype p = 0; p + 22 <= Codici_scelti.size(); p += 22)
        if (Codici_scelti.mid(p, 22) == voce) {
            i = p;
            break;
        }
    if (i < 0) {
        Codici_scelti += voce;
        Record_scelti += Numero_con_zeri(record, 6) + QStringLiteral("||");
    } else {
        Codici_scelti.remove(i, 22);
        // For the third code i is 44, and 44 / 22 * 8 = 16 is where the third record starts.
        Record_scelti.remove(i / 22 * 8, 8);
    }
    g->viewport()->update();
}

void TFM_LISTAARTICOLI::TB_NEGGIAClick()
{
    if (Negozio_lista <= 0)
        return;
    const QString stato = SB_INFO->simpleText();
    bool collegato = Ordini_web_collegato();
    if (!collegato) {
        ui::BusyCursor attesa;
        SB_INFO->setSimpleText(QStringLiteral(" VERIFICA COLLEGAMENTO in corso. Attendere ..."));
        // Drawn at once, because the connection attempt below runs before the event loop can
        // repaint.
        SB_INFO->repaintNow();
        collegato = Collega_ordini_web(s->web, true);
    }
    // A failed connection hides the shop columns again and leaves negozi_mostrati false.
    s->negozi_mostrati = collegato;
    for (const char *n : kNegozi)
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QString::fromLatin1(n)), collegato);
    SB_INFO->setSimpleText(stato);
    Riga_corrente();
}

void TFM_LISTAARTICOLI::Riga_corrente()
{
    QString codice, desc;
    uint32_t record = 0;
    // A search result takes precedence over the table. An empty source leaves the panels and the
    // stock as they were.
    if (const SqlRowSet *r = Risultato()) {
        if (r->recordCount() == 0 || r->eof())
            return;
        codice = r->columnIndex("CODICE") >= 0 ? r->getString("CODICE") : QString();
        desc = r->columnIndex("DESC") >= 0 ? r->getString("DESC") : QString();
        record = r->recordNumber();
    } else {
        if (!Tabella_lista || Tabella_lista->Eof())
            return;
        codice = Tabella_lista->GetTrimString("CODICE");
        desc = Tabella_lista->GetTrimString("DESC");
        record = Tabella_lista->RecNo();
    }
    codice = codice.trimmed();
    PN_CODICE->setText(QStringLiteral(" ") + codice);
    PN_DESC->setText(QStringLiteral(" ") + desc.trimmed().toLower());

    if (s->pannello && s->artnote.IsOpen()) {
        QStringList righe;
        Righe_note_articolo(codice, s->artnote, righe);
        // The note lines run on, each followed by a blank; then the memo.
        QString testo;
        try {
            Tabella &n = s->artnote;
            if (!righe.isEmpty() && n.Seek(codice.toUpper().leftJustified(20, QLatin1Char(' ')))) {
                for (const char *campo : {"NOTE_A", "NOTE_B", "NOTE_C", "NOTE_D", "NOTE_E", "NOTE_F", "NOTE_G"}) {
                    // Leading blanks go and one blank is added behind: a field holding only blanks
                    // adds nothing, while one holding abc adds abc and a blank.
                    QString riga = n.GetString(campo) + QLatin1Char(' ');
                    while (riga.startsWith(QLatin1Char(' ')))
                        riga.remove(0, 1);
                    testo += riga;
                }
                testo += n.GetMemo("NOTE").trimmed();
            }
        } catch (const TableError &e) {
            // Notes shown as far as read; anything else is shown.
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
        }
        Memo1->setPlainText(testo.toLower());
        Memo1->moveCursor(QTextCursor::Start);
    }

    // The other shops' stock of the focused row.
    s->record_focalizzato = record;
    // Cleared before reading, so an article missing from the answer leaves the shop cells blank
    // instead of showing the previous article's stock.
    s->giacenze_lette = false;
    if (Negozio_lista > 0 && s->negozi_mostrati && !codice.isEmpty()) {
        const QString stato = SB_INFO->simpleText();
        const Giacenze_negozi g = Leggi_giacenze_negozi(s->web, {codice});
        const auto it = g.constFind(codice.toUpper());
        if (it != g.constEnd()) {
            s->giacenze_negozi = *it;
            s->giacenze_lette = true;
        }
        SB_INFO->setSimpleText(stato);
    }
    // Both grids repaint, since getText now answers for another record and the shop cells of the
    // row just left must go blank.
    DBG_LIS->viewport()->update();
    DBG_SQL->viewport()->update();
}

bool TFM_LISTAARTICOLI::Tasto_form(ui::DataGrid *, QKeyEvent *e)
{
    // The keypad flag is ignored; F5 with Shift, Ctrl or Alt is not taken here.
    if (e->key() == Qt::Key_F5 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        TB_MULClick();
        return true;
    }
    return false;
}

int Mostra_lista_articoli(Tabella &articoli, Parametri_lista_articoli &p)
{
    if (!FM_LISTAARTICOLI) {
        ui::BusyCursor attesa;
        FM_LISTAARTICOLI = new TFM_LISTAARTICOLI(nullptr);
    } else {
        FM_LISTAARTICOLI->Libera_vista();
    }
    TFM_LISTAARTICOLI &f = *FM_LISTAARTICOLI;
    // The kept list belongs to the window that asks for as long as it is
    // shown (so it opens above it), and to none between calls (a form
    // closing never takes it along).
    f.setParent(Proprietario_lista(), f.windowFlags() & ~Qt::WindowStaysOnTopHint);
    f.Imposta_parametri(p);
    const int scelto = Esegui_lista(f, articoli);
    // The flags are passed again because setParent with the parent alone would reset the window
    // flags.
    f.setParent(nullptr, f.windowFlags());
    // Copied back whatever scelto is, and before the next show empties them.
    p.codici_scelti = f.Codici_scelti;
    p.record_scelti = f.Record_scelti;
    return scelto;
}

void Libera_lista_articoli()
{
    ui::freeForm(FM_LISTAARTICOLI);
}

} // namespace vorn
