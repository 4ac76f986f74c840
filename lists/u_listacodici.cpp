/*
 * Lets the user pick an account code from customers, suppliers or the chart of accounts, switching
 * between the three in one window. The current table decides the columns, the filters, the layout
 * prefix and the refusal rule, so a switch stores the old layout first, then changes the table and
 * rebuilds the rest. On the chart, three balance columns are computed from tables the form opens
 * for itself; if those can't be opened, the columns are hidden. Settings for all three grids stay
 * in memory and go to one file. The opening function hands back the table last shown along with
 * the chosen record.
 */
#include "lists/u_listacodici.h"

#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lists/colonne_liste.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

namespace vorn {

TFM_LISTACODICI *FM_LISTACODICI = nullptr;

namespace {

const QString kPicture = QStringLiteral("@ZE 999.999.999.999,99");
// The order matters: Saldo_visibile takes the first entry as the one shown when no layout is
// stored.
const char *const kColonneSaldi[] = {"DBG_LISPIASALDOPIA", "DBG_LISPIAPC_DARE", "DBG_LISPIAPC_AVERE"};
const QColor kSenzaSottoconto(251, 213, 202);
const QColor kMastro(255, 255, 0);

bool campoSaldo(const QString &campo)
{
    // These values are computed by Saldo, so the cell functions must catch them before the base
    // reads a field.
    return campo == QLatin1String("SALDOPIA") || campo == QLatin1String("PC_DARE") ||
           campo == QLatin1String("PC_AVERE");
}

ui::GridColumn numero(ui::GridColumn c)
{
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Codes are shown as plain integers without separators; an empty value shows as 0.
    c.getText = [](const QVariant &v) { return QString::number(v.toInt()); };
    return c;
}

// A column of one of the three grids: DBG_LISCLI..., DBG_LISFOR..., DBG_LISPIA...
ui::GridColumn colonna(const char *griglia, const char *campo, const char *didascalia, int larghezza, int tag = 0,
                       const char *chiave = "")
{
    ui::GridColumn c = Colonna_lista(campo, didascalia, larghezza, tag, chiave);
    // The grid part keeps names apart: "PIA" with SALDOPIA gives DBG_LISPIASALDOPIA, the spelling
    // kColonneSaldi and the stored layout rely on.
    c.name = QStringLiteral("DBG_LIS") + QLatin1String(griglia) + c.field;
    return c;
}

// A balance of the chart, computed from the progressives.
ui::GridColumn saldo(const char *campo, const char *didascalia, bool visibile)
{
    ui::GridColumn c = Colonna_picture(colonna("PIA", campo, didascalia, 110), kPicture, 2, false);
    c.sourceTable = QStringLiteral("PIAPRO");
    c.visible = visibile;
    return c;
}

QToolButton *pulsante(QWidget *parent, const char *nome, const char *testo)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(testo));
    b->setCheckable(true);
    return b;
}

// Without a layout file: over the main menu window, centred on it.
void posizioneIniziale(QWidget &w)
{
    QWidget *menu = ui::uiOptions().mainWindow;
    if (!menu || menu == &w)
        return;
    // Half the spare room, rounded up, and 0 when there is none. A menu 1025 wide and a list 800
    // wide leave 225, so the list moves 113 to the right; a list wider than the menu starts at its
    // left edge.
    const auto meta = [](int d) { return d > 0 ? (d + 1) / 2 : 0; };
    const QRect m = menu->frameGeometry();
    const QSize s = w.frameGeometry().size();
    w.move(m.left() + meta(m.width() - s.width()), m.top() + meta(m.height() - s.height()));
}

} // namespace

// The form's own tables for the balances of the chart, and the layout of
// the three grids as last arranged.
struct TFM_LISTACODICI::Saldi
{
    Tabella tabm2{QStringLiteral("TABM2")};
    Tabella areedit{QStringLiteral("AREEDIT")};
    Tabella ditta{QStringLiteral("DITTA")};
    Tabella piapro{QStringLiteral("PIAPRO")};
    Tabella piacon{QStringLiteral("PIACON")};
    Tabella propre{QStringLiteral("PROPRE")};
    Tabella dittapre{QStringLiteral("DITTAPRE")};
    // Stays 0 when the year can't be read, and then no previous year is opened.
    int anno = 0;
    bool precedente = false; // PROPRE holds the year before
    bool nascosti = false;   // the tables could not be opened
    // Holds the layouts of the three grids under prefixed keys, so a switch of table loses none of
    // them.
    IniFile impostazioni;
    // The last account computed (the three columns of a row ask in turn).
    int mmcc = -1, ssss = -1;
    double dare = 0, avere = 0;
};

TFM_LISTACODICI::TFM_LISTACODICI(QWidget *owner, Parametri_lista_codici &p)
    : Lista_base(owner, {QStringLiteral("TFM_LISTACODICI"), p.titolo, QStringLiteral("_DBCODICI.INI"),
                         QStringLiteral("Seleziona il codice ed esce"),
                         QStringLiteral(" [Invio] Conferma - [Esc] Abbandona - [CTRL+S] Filtro su campi carattere")}),
      m_p(p), m_corrente(p.corrente)
{
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("PN_TABELLE"));
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(2, 2, 2, 2);
    JCB_CLIENTI = pulsante(barra, "JCB_CLIENTI", "Clienti");
    JCB_FORNITORI = pulsante(barra, "JCB_FORNITORI", "Fornitori");
    JCB_PCONTI = pulsante(barra, "JCB_PCONTI", "Piano dei Conti");
    for (QToolButton *b : {JCB_CLIENTI, JCB_FORNITORI, JCB_PCONTI})
        h->addWidget(b);
    h->addStretch(1);
    // Position 0 puts the buttons above everything the base form has laid out.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, barra);
    JCB_CLIENTI->setVisible(p.pulsante_clienti);
    JCB_FORNITORI->setVisible(p.pulsante_fornitori);
    JCB_PCONTI->setVisible(p.pulsante_piano);
    QObject::connect(JCB_CLIENTI, &QToolButton::clicked, this, [this] { Cambia_tabella(m_p.clienti); });
    QObject::connect(JCB_FORNITORI, &QToolButton::clicked, this, [this] { Cambia_tabella(m_p.fornitori); });
    QObject::connect(JCB_PCONTI, &QToolButton::clicked, this, [this] { Cambia_tabella(m_p.piacon); });
    resize(800, 600);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_saldi = std::make_unique<Saldi>();
    Stato_risultato(*this, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    DBG_LIS->setItemDelegate(new Delegato_righe(DBG_LIS, [this](const QModelIndex &i) {
        // Colours belong to the chart; customer and supplier rows keep the default.
        if (m_corrente != m_p.piacon || !DBG_LIS->gridModel())
            return QColor();
        const ui::GridModel &m = *DBG_LIS->gridModel();
        const int mmcc = m.index(i.row(), m.columnIndex(QStringLiteral("PC_MMCC"))).data(ui::ValueRole).toInt();
        const int ssss = m.index(i.row(), m.columnIndex(QStringLiteral("PC_SSSS"))).data(ui::ValueRole).toInt();
        // The test on hundreds comes first: 1200 with 0 is yellow, 1205 with 0 gets the second
        // colour, and 1205 with 3 gets none.
        if (mmcc % 100 == 0)
            return kMastro;
        return ssss == 0 ? kSenzaSottoconto : QColor();
    }));
    // Both calls read m_corrente, which the initialiser list has already set.
    Imposta_filtri();
    Aggiorna_pulsanti();
}

TFM_LISTACODICI::~TFM_LISTACODICI()
{
    Chiudi_saldi();
}

QString TFM_LISTACODICI::Prefisso(const Tabella *tabella) const
{
    if (tabella == m_p.clienti)
        return QStringLiteral("C_");
    if (tabella == m_p.fornitori)
        return QStringLiteral("F_");
    // Whatever is neither customers nor suppliers counts as the chart. The keys built from this
    // prefix, such as P_Visible, are also read directly in Saldo_visibile.
    return QStringLiteral("P_");
}

void TFM_LISTACODICI::Aggiorna_pulsanti()
{
    JCB_CLIENTI->setChecked(m_corrente == m_p.clienti);
    JCB_FORNITORI->setChecked(m_corrente == m_p.fornitori);
    JCB_PCONTI->setChecked(m_corrente == m_p.piacon);
}

void TFM_LISTACODICI::Imposta_filtri()
{
    // The caller's conditions apply to the chart in mode -1. In the other cases both filters are
    // emptied, so a condition doesn't follow the user to another table.
    const bool ristretta = m_corrente == m_p.piacon && m_p.modo == -1;
    Filtro_seek = ristretta ? m_p.condizione_xbase : QString();
    Filtro_sql = ristretta ? m_p.condizione_sql : QString();
}

std::vector<ui::GridColumn> TFM_LISTACODICI::Colonne() const
{
    std::vector<ui::GridColumn> c;
    // The chart has its own field names and balances; customers and suppliers share the code below
    // and differ in the column name prefix.
    if (m_corrente == m_p.piacon) {
        c.push_back(numero(colonna("PIA", "PC_MMCC", "MMCC", 50, 1, "01+STR(°,4)")));
        c.push_back(numero(colonna("PIA", "PC_SSSS", "SSSS", 50, 1, "01+STR([DBG_LISPIAPC_MMCC],4)+STR(°,4)")));
        c.push_back(colonna("PIA", "PC_DESCRIZ", "Descrizione Codice", 400, 1, "02+UPPER(\"°\")"));
        c.back().canHide = false;
        c.push_back(saldo("SALDOPIA", "Saldo", true));
        c.push_back(saldo("PC_DARE", "Dare", false));
        c.push_back(saldo("PC_AVERE", "Avere", false));
        return c;
    }
    const bool clienti = m_corrente == m_p.clienti;
    const char *g = clienti ? "CLI" : "FOR";
    c.push_back(colonna(g, "RAG_SOC", clienti ? "Ragione Sociale Cliente" : "Ragione Sociale Fornitore", 230, 1,
                        "02+UPPER(\"°\")"));
    c.back().canHide = false;
    c.push_back(numero(colonna(g, "MMCC", "", 44, 1, "01+STR(°,4)")));
    c.push_back(
        numero(colonna(g, "SSSS", "", 50, 1,
                       clienti ? "01+STR([DBG_LISCLIMMCC],4)+STR(°,4)" : "01+STR([DBG_LISFORMMCC],4)+STR(°,4)")));
    for (const auto &[campo, didascalia] :
         {std::pair{"COD_PARTIV", "P.Iva"}, std::pair{"COD_FISCAL", "Codice Fiscale"}}) {
        c.push_back(colonna(g, campo, didascalia, 120, 1, "03+UPPER(\"°\")"));
        // Typed text and shown text are both put in upper case, so they agree even where the
        // stored value is in lower case.
        c.back().upperCase = true;
        c.back().getText = [](const QVariant &v) { return v.toString().toUpper(); };
    }
    c.push_back(colonna(g, "LOCALITA", "Località", 200));
    c.push_back(colonna(g, "INDIRIZZO", "Indirizzo", 200));
    // The contact columns differ in order and meaning: TELEFONO is the home telephone for a
    // customer and the main one for a supplier.
    if (clienti) {
        c.push_back(colonna(g, "RESPONSABI", "Responsabile", 100));
        c.push_back(colonna(g, "TELUFF", "Tel. Ufficio", 100));
        c.push_back(colonna(g, "CELLULARE", "Telefonino", 100));
        c.push_back(colonna(g, "TELEFAX", "Fax", 100));
        c.push_back(colonna(g, "TELEFONO", "Tel. Casa", 100));
    } else {
        c.push_back(colonna(g, "TELEFONO", "Telefono", 100));
        c.push_back(colonna(g, "CELLULARE", "Telefonino", 100));
        c.push_back(colonna(g, "TELEFAX", "Fax", 100));
        c.push_back(colonna(g, "RESPONSABI", "Responsabile", 100));
        c.push_back(colonna(g, "TELRES", "Tel. Responsabile", 130));
        c.push_back(colonna(g, "EMAIL", "Email", 150));
    }
    return c;
}

bool TFM_LISTACODICI::Accetta_record()
{
    Tabella &t = *Tabella_lista;
    const bool piano = &t == m_p.piacon;
    const int mmcc = t.GetInteger(piano ? "PC_MMCC" : "MMCC");
    const int ssss = t.GetInteger(piano ? "PC_SSSS" : "SSSS");
    // The mode matters for the chart; customers and suppliers are checked with 0. An empty answer
    // means the code is accepted, otherwise its text is the message to show.
    const QString rifiuto = Rifiuto_codice_contabile(mmcc, ssss, piano ? m_p.modo : 0);
    if (rifiuto.isEmpty())
        return true;
    Mostra_messaggio(rifiuto);
    return false;
}

void TFM_LISTACODICI::Cambia_tabella(Tabella *tabella)
{
    // Only while the list grid is in use (no search result, box or chooser).
    if (!tabella || tabella == m_corrente || !DBG_LIS->isEnabled() || Risultato_visibile() || DBG_LIS->inputBox()) {
        // The click has already toggled the button, so a refused switch must set the check marks
        // back to the table still shown.
        Aggiorna_pulsanti();
        return;
    }
    // Must come before m_corrente changes, as the prefix is taken from it; afterwards this grid's
    // layout would be stored under the other table's keys.
    DBG_LIS->writeLayout(m_saldi->impostazioni, nullptr, Prefisso(m_corrente));
    try {
        // The table being left returns to fast mode, and the one about to be shown leaves it.
        m_corrente->Imposta_modo_veloce(true);
        m_corrente = tabella;
        tabella->Refresh();
        tabella->Imposta_modo_veloce(false);
        tabella->GoTop();
    } catch (const TableError &e) {
        Errore_tabella(*tabella, e);
    }
    // A record number kept from the old table would point at an unrelated record in the new one.
    Rec_scelto = 0;
    Aggiorna_pulsanti();
    // Needs the new m_corrente, or the filters of the table just left would remain.
    Imposta_filtri();
    Imposta_tabella(*tabella);
    const int riga = Modello_lista()->reload();
    // A negative row means there is none to select, as with an empty table.
    if (riga >= 0)
        DBG_LIS->setCurrentIndex(Modello_lista()->index(riga, 0));
    DBG_LIS->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Layout of the three grids, one file with prefixed keys

void TFM_LISTACODICI::Leggi_impostazioni(bool finestra)
{
    Saldi &s = *m_saldi;
    // The file is read just when the window's own layout is wanted too. Otherwise the columns come
    // from the settings in memory, which include changes made before a switch of table.
    if (finestra) {
        const std::filesystem::path file = File_griglia.toStdString();
        std::error_code ec;
        // With the error code this test doesn't throw; a path that can't be examined is treated as
        // missing.
        if (!std::filesystem::exists(file, ec))
            posizioneIniziale(*this);
        else if (!s.impostazioni.load(file))
            s.impostazioni = IniFile(); // unreadable: the design layout
    }
    DBG_LIS->readLayout(s.impostazioni, finestra ? this : nullptr, Prefisso(m_corrente));
    // The stored layout may show the balances again, so they are hidden once more after a failed
    // opening.
    if (s.nascosti && m_corrente == m_p.piacon)
        Nascondi_saldi();
}

bool TFM_LISTACODICI::Scrivi_impostazioni(QString &errore)
{
    // Just the current grid is written here; the others were put into the settings when the user
    // switched away from them.
    DBG_LIS->writeLayout(m_saldi->impostazioni, this, Prefisso(m_corrente));
    return m_saldi->impostazioni.saveAs(File_griglia.toStdString(), &errore);
}

// ---------------------------------------------------------------------------
// Balances of the chart

bool TFM_LISTACODICI::Saldi_disponibili() const
{
    // PIAPRO stands for the whole set: Apri_saldi closes everything when one of its tables fails
    // to open.
    return m_saldi->piapro.IsOpen();
}

bool TFM_LISTACODICI::Saldo_visibile() const
{
    for (int i = 0; i < 3; ++i) {
        const QString nome = QLatin1String(kColonneSaldi[i]);
        bool visibile = false;
        if (m_corrente == m_p.piacon && DBG_LIS->gridModel()) {
            const int c = DBG_LIS->columnByName(nome);
            visibile = c >= 0 && DBG_LIS->columnVisible(c);
        } else {
            // The chart's grid as last laid out, else as designed ("Saldo" shown).
            const int v = m_saldi->impostazioni.readInteger(nome, QStringLiteral("P_Visible"), -1);
            // A value of -1 means no stored key. With no settings at all the first column counts
            // as shown and the answer is true; with a stored 0 for it and no keys for the others,
            // the answer is false.
            visibile = v == -1 ? i == 0 : v == 1;
        }
        if (visibile)
            return true;
    }
    return false;
}

bool TFM_LISTACODICI::Apri_saldi()
{
    Saldi &s = *m_saldi;
    if (s.piapro.IsOpen())
        return true;
    if (!Apri_archivi(false, {&s.areedit, &s.ditta, &s.piapro, &s.piacon}, {}, s.tabm2, true)) {
        // A partial opening is undone, so that no table stays open without PIAPRO and the rest.
        Chiudi_saldi();
        return false;
    }
    // Forgets the last computed account, whose figures may date from an earlier opening.
    s.mmcc = s.ssss = -1;
    s.anno = 0;
    try {
        s.ditta.GoTop();
        if (!s.ditta.Eof())
            s.anno = s.ditta.GetInteger("DI_ANNOLAV");
    } catch (const TableError &e) {
        // A locked record passes without a message and leaves the year at 0; other errors are
        // shown, with the same result.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        s.anno = 0;
    }
    // The previous year is tried just when the current one is known. If it fails, the balances
    // still work, without the carried amounts.
    s.precedente = s.anno > 0 && Apri_anno_precedente(s.anno, &s.areedit, s.propre, s.dittapre);
    // These were needed to find the years; PIAPRO, PIACON and, when available, PROPRE stay open
    // for Saldo.
    for (Tabella *t : {&s.tabm2, &s.ditta, &s.areedit, &s.dittapre})
        t->Close();
    if (!s.precedente)
        s.propre.Close();
    return true;
}

void TFM_LISTACODICI::Chiudi_saldi()
{
    Saldi &s = *m_saldi;
    for (Tabella *t : {&s.tabm2, &s.areedit, &s.ditta, &s.piapro, &s.piacon, &s.propre, &s.dittapre})
        t->Close();
    s.precedente = false;
}

void TFM_LISTACODICI::Nascondi_saldi()
{
    // Set even when another table is shown, so that Leggi_impostazioni hides the columns once the
    // chart comes up.
    m_saldi->nascosti = true;
    if (m_corrente != m_p.piacon || !DBG_LIS->gridModel())
        return;
    for (const char *nome : kColonneSaldi)
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QLatin1String(nome)), false);
}

void TFM_LISTACODICI::Mostra_form()
{
    // Also runs when the list starts on customers or suppliers: the chart's stored layout is
    // consulted, and the balances are ready for a later switch.
    if (Saldo_visibile() && !Apri_saldi())
        Nascondi_saldi();
}

void TFM_LISTACODICI::Chiudi_form()
{
    Chiudi_saldi();
}

void TFM_LISTACODICI::Dopo_scelta_colonne()
{
    // A balance column just shown opens its tables, or goes back hidden.
    if (m_corrente != m_p.piacon || Saldi_disponibili() || !Saldo_visibile())
        return;
    if (!Apri_saldi()) {
        Nascondi_saldi();
        return;
    }
    // Clears an earlier failure, or the next layout read would hide the columns again.
    m_saldi->nascosti = false;
    // Rows already loaded have empty balances, so they are read again now that the tables are
    // open. The focused column is kept, with 0 in place of a negative one.
    const int riga = Modello_lista()->reload();
    if (riga >= 0)
        DBG_LIS->setCurrentIndex(Modello_lista()->index(riga, std::max(0, DBG_LIS->focusedColumn())));
}

QVariant TFM_LISTACODICI::Saldo(const QString &campo, int mmcc, int ssss) const
{
    Saldi &s = *m_saldi;
    // Empty while the tables are closed or all three columns are hidden, which spares the
    // computation.
    if (!s.piapro.IsOpen() || !Saldo_visibile())
        return {};
    if (mmcc != s.mmcc || ssss != s.ssss) {
        try {
            // The previous year's netted balance is carried over on accounts of type 1 only.
            const bool riporto = s.precedente && Tipo_conto(s.piacon, mmcc) == 1;
            Progressivi_richiesti conto{.mmcc = mmcc, .ssss = ssss, .anno = s.anno};
            // A null second table leaves out the carried balance, either because the account is of
            // another type or because the previous year isn't open.
            Dare_avere_conto(s.piapro, riporto ? &s.propre : nullptr, conto);
            s.dare = conto.dare;
            s.avere = conto.avere;
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
            // Forgetting the account makes the next request compute it again instead of returning
            // figures of another one.
            s.mmcc = s.ssss = -1;
            return {};
        }
        s.mmcc = mmcc;
        s.ssss = ssss;
    }
    if (campo == QLatin1String("PC_DARE"))
        return s.dare;
    if (campo == QLatin1String("PC_AVERE"))
        return s.avere;
    // Debit minus credit, so a credit balance is negative: 1500.10 and 2000.35 give -500.25.
    // Rounding removes the binary remainder of the subtraction.
    return Arrotonda(2, s.dare - s.avere);
}

QVariant TFM_LISTACODICI::Valore_cella(const QString &campo) const
{
    if (campoSaldo(campo) && m_corrente == m_p.piacon)
        return Saldo(campo, Valore_tabella(QStringLiteral("PC_MMCC")).toInt(),
                     Valore_tabella(QStringLiteral("PC_SSSS")).toInt());
    return Lista_base::Valore_cella(campo);
}

QVariant TFM_LISTACODICI::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    // Result rows carry their own account codes; the table's current record plays no part.
    if (campoSaldo(campo) && m_corrente == m_p.piacon)
        return Saldo(campo, int(riga.getDouble("PC_MMCC")), int(riga.getDouble("PC_SSSS")));
    return Lista_base::Valore_risultato(campo, riga);
}

int Mostra_lista_codici(Parametri_lista_codici &p)
{
    if (!p.corrente)
        return 0;
    Crea_lista(FM_LISTACODICI, p);
    p.corrente->Go(p.record_iniziale);
    const int scelto = Esegui_lista(*FM_LISTACODICI, *p.corrente);
    // The user may have switched tables, and the chosen record number has meaning just for the one
    // last shown. It has to be read before the form is freed.
    p.corrente = FM_LISTACODICI->Corrente();
    ui::freeForm(FM_LISTACODICI);
    return scelto;
}

} // namespace vorn
