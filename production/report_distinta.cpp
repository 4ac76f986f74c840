/*
 * Builds the selection panel for bill-of-materials reports and turns its entries into heading
 * lines, SQL conditions and a print or designer session. The widgets' object names tie it
 * together: the filter table creates the rows, and lookups, reset, conditions and headings find
 * the same widgets again by name or prefix. A derived form adds its own rows in its constructor
 * and then closes the panel; showing the form loads the print model and fills in the default code
 * range. Confirming writes the headings, runs the statement, prints the rows and resets the panel.
 * The non-modal designer works on rows and pipelines kept in m_disegno, which must be detached
 * before they are replaced or destroyed.
 */
#include "production/report_distinta.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/distinta/sviluppo_distinta.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "production/ditta_stampa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace vorn {

namespace {

// A code filter of the panel: its edit, table, key width, the article
// field it filters, the heading prefix and the lookup's caption.
struct Filtro_distinta
{
    // The first three characters of campo are cut off to name the companion widgets: ED_GRUPPO
    // gives the label LB_D_GRUPPO and the button BTR_GRUPPO. A new entry must keep a
    // three-character prefix.
    const char *campo, *tabella;
    // Serves both as the width given to the edit and as the length the code is padded to for an
    // exact Seek.
    int larghezza;
    // titolo heads the lookup list, didascalia labels the row on the panel and suggerimento is the
    // button's tooltip.
    const char *colonna, *prefisso, *titolo, *didascalia, *suggerimento;
};
// In the order of the heading line (LBS_INTE2; the group goes to LBS_INTE3).
const Filtro_distinta kFiltri_distinta[] = {
    {"ED_CATEGORIA", "TIPOSTMA", 5, "CATEGORIA", "Categoria : ", "Categoria", "Categoria", "Ricerca la categoria"},
    {"ED_TIPO_PROD", "TIPOPROD", 5, "TIPO_PROD", "Tipo Prodotto : ", "Tipo Prodotti", "Tipo prodotto",
     "Ricerca il tipo prodotto"},
    {"ED_STATUS", "TIPOSTMA", 5, "STATUS", "St. : ", "Status", "Status", "Ricerca lo status"},
    {"ED_STATUSA", "TIPOSTMA", 5, "STATUSA", "St. A : ", "Status", "Status A", "Ricerca lo status"},
    {"ED_STATUSB", "TIPOSTMA", 5, "STATUSB", "St. B : ", "Status", "Status B", "Ricerca lo status"},
    {"ED_STATUSC", "TIPOSTMA", 5, "STATUSC", "St. C : ", "Status", "Status C", "Ricerca lo status"},
    {"ED_STATUSD", "TIPOSTMA", 5, "STATUSD", "St. D : ", "Status", "Status D", "Ricerca lo status"},
    {"ED_GRUPPO", "GRUPPI", 10, "GRUPPO", "Gruppo : ", "Gruppi", "Gruppo", "Ricerca il gruppo merceologico"},
};
// The statement's order of the filters.
const char *const kOrdine_condizioni[] = {"ED_TIPO_PROD", "ED_CATEGORIA", "ED_STATUS",  "ED_STATUSA",
                                          "ED_STATUSB",   "ED_STATUSC",   "ED_STATUSD", "ED_GRUPPO"};

// Returns nullptr for an unknown name, which exitEdit uses as its test for a filter edit.
// Condizioni dereferences the result directly, so each name in kOrdine_condizioni must also be
// present in kFiltri_distinta.
const Filtro_distinta *filtroDistinta(const QString &campo)
{
    for (const Filtro_distinta &f : kFiltri_distinta)
        if (campo == QLatin1String(f.campo))
            return &f;
    return nullptr;
}

} // namespace

void Riga_distinta(QFormLayout *righe, const QString &titolo, std::initializer_list<QWidget *> w)
{
    auto *h = new QHBoxLayout();
    for (QWidget *x : w)
        h->addWidget(x);
    // The stretch takes the spare width, so the widgets stay packed on the left.
    h->addStretch();
    righe->addRow(titolo, h);
}

QComboBox *Riga_ordinamento_distinta(QWidget *form, QFormLayout *righe, const std::function<void()> &disegna)
{
    auto *ordine = new ui::ComboBox(form, QStringLiteral("CB_TIPOORD"));
    // The position of the entries matters: Ordine() maps index 1 to order 2 (description) and any
    // other index to order 1 (code).
    ordine->addItems({QStringLiteral("per codice articolo"), QStringLiteral("per descrizione")});
    auto *disegno = new ui::ToolButton(QStringLiteral("..."), form, QStringLiteral("IM_DISEGNA"));
    disegno->setToolTip(QStringLiteral("Modifica il modello di stampa"));
    // Without a focus policy the button leaves the keyboard focus where it is when clicked.
    disegno->setFocusPolicy(Qt::NoFocus);
    QObject::connect(disegno, &QToolButton::clicked, form, disegna);
    Riga_distinta(righe, QStringLiteral("Tipo ordinamento"), {ordine, disegno});
    return ordine;
}

// The combo lists the entries in the order of Voci_base_costo(), so its index follows that order.
// Its CB_ prefix means Pulizia puts it back on the first one.
QComboBox *Riga_valorizzazione(QWidget *form, QFormLayout *righe)
{
    auto *costo = new ui::ComboBox(form, QStringLiteral("CB_COSTO"));
    for (const QString &v : Voci_base_costo())
        costo->addItem(v);
    Riga_distinta(righe, QStringLiteral("Valorizzazione"), {costo});
    return costo;
}

// The base class is initialised first and reads the name and title from d, so d can be moved into
// m_d afterwards. The panel is left open here: a derived constructor may add rows and must then
// call Chiudi_pannello().
Report_distinta::Report_distinta(QWidget *owner, Descrizione_report_distinta d)
    : Stampa_selezione(owner, d.nome_form, d.titolo), m_d(std::move(d))
{
    m_pannello = new QFormLayout();
    Corpo()->addLayout(m_pannello);
    auto riga = [this](const QString &titolo, std::initializer_list<QWidget *> w) {
        Riga_distinta(m_pannello, titolo, w);
    };
    // The button's object name is also the argument of Ricerca, which picks the lookup from it;
    // renaming a button means changing that dispatch too.
    auto pulsante = [this](const QString &nome, const QString &suggerimento) {
        auto *b = new ui::ToolButton(QStringLiteral("..."), this, nome);
        b->setToolTip(suggerimento);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, nome] { Ricerca(nome); });
        return b;
    };
    CB_TIPOORD = Riga_ordinamento_distinta(this, m_pannello, [this] { Disegna(); });
    ED_CODICEINI = new ui::CodeEdit(this, QStringLiteral("ED_CODICEINI"), 20);
    ED_CODICEFIN = new ui::CodeEdit(this, QStringLiteral("ED_CODICEFIN"), 20);
    riga(QStringLiteral("Codice iniziale"),
         {ED_CODICEINI, pulsante(QStringLiteral("BTR_CODICEINI"), QStringLiteral("Ricerca il codice"))});
    riga(QStringLiteral("Codice finale"),
         {ED_CODICEFIN, pulsante(QStringLiteral("BTR_CODICEFIN"), QStringLiteral("Ricerca il codice"))});
    for (const Filtro_distinta &f : kFiltri_distinta)
        Riga_filtro_distinta(this, m_pannello, f.campo, [this](const QString &nome) { Ricerca(nome); });
    // The list of bills of materials uses other object names for the same supplier widgets. The
    // members are shared, so the code reaches them through the pointers, and Ricerca accepts both
    // button names.
    const bool lista = m_d.lista_articoli;
    AE_MMCC_FORAB = new ui::AlignEdit(this, lista ? QStringLiteral("AE_MMCC_ART") : QStringLiteral("AE_MMCC_FORAB"));
    AE_SSSS_FORAB = new ui::AlignEdit(this, lista ? QStringLiteral("AE_SSSS_ART") : QStringLiteral("AE_SSSS_FORAB"));
    for (ui::AlignEdit *a : {AE_MMCC_FORAB, AE_SSSS_FORAB}) {
        a->setMaxLength(4);
        a->setNegativo(false);
    }
    m_fornitore = new ui::DescLabel(this, lista ? QStringLiteral("LB_D_FORNITART") : QStringLiteral("LB_D_MCSS_FORAB"));
    riga(QStringLiteral("Fornitore"),
         {AE_MMCC_FORAB, AE_SSSS_FORAB,
          pulsante(lista ? QStringLiteral("BTR_FORNITART") : QStringLiteral("BTR_MCSSFORAB"),
                   QStringLiteral("Ricerca il fornitore")),
          m_fornitore});
    // Connected last because Cambia_ordine writes to the two code edits. The combo was also filled
    // earlier, when its index went from -1 to 0, so that change does not start a read of the
    // articles.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] { Cambia_ordine(); });
}

// What the open designer shows: the company record and the selected rows.
struct Report_distinta::Disegno
{
    // Members are destroyed in reverse order, so the pipelines declared last go before the table
    // and the rows they were built on. Keep this order when adding one.
    Tabella ditta{QStringLiteral("DITTA")}, catalogo{QStringLiteral("TABM2")};
    SqlRowSet righe;
    std::unique_ptr<report::Pipeline> azienda, stampa;
};

// The designer window is a child widget and would otherwise be deleted by the QWidget destructor,
// after m_disegno and the other members are gone. Closing it here lets the pipelines be detached
// while the report still exists.
Report_distinta::~Report_distinta()
{
    Stacca_disegno(true);
    finishClose();
}

// Opens the designer without blocking the form, or refreshes the data of one that is already open.
// The table, rows and pipelines must outlive this call, so they are gathered in a Disegno that
// passes to m_disegno at the end.
void Report_distinta::Disegna()
{
    // The previous pipelines leave the report before new ones with the same names are attached;
    // the window itself stays open.
    Stacca_disegno();
    auto d = std::make_unique<Disegno>();
    report::Report &r = Report();
    // If the company table cannot be opened, the designer still opens, only without PP_DITTA.
    if (Apri_archivi(false, {&d->ditta}, {}, d->catalogo, false)) {
        d->ditta.GoTop();
        d->azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), d->ditta, true);
        r.attach(d->azienda.get());
    }
    if (Righe_nel_disegno()) {
        ui::BusyCursor clessidra;
        Intestazioni();
        QString sql, errore;
        Parametri_sql p;
        // A failed statement shows no message here: the designer opens without PP_STAMPA, so the
        // layout can be edited even when the selection cannot be read.
        if (Istruzione(sql, p, errore) && Interroga(sql, p, d->righe, errore)) {
            d->stampa = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), d->righe);
            r.attach(d->stampa.get());
        }
    }
    r.layout().tag = Tag();
    // Ownership passes to the member before the early return below, otherwise the attached
    // pipelines would be destroyed on leaving the function.
    m_disegno = std::move(d);
    if (m_finestra_disegno) { // already open: it reads the data again
        m_finestra_disegno->raise();
        m_finestra_disegno->activateWindow();
        return;
    }
    r.parentWidget = this;
    // The new window is recognised by comparing the designer children before and after the call;
    // this relies on parentWidget being this form.
    const QList<report::DesignerWindow *> prima = findChildren<report::DesignerWindow *>();
    r.showDesigner(false);
    for (report::DesignerWindow *w : findChildren<report::DesignerWindow *>())
        if (!prima.contains(w)) {
            m_finestra_disegno = w;
            // When the operator closes the window, its destruction releases the data. The
            // connection is kept so that Stacca_disegno(true) can cut it before deleting the
            // window itself.
            m_chiusura_disegno = QObject::connect(w, &QObject::destroyed, this, [this] { Stacca_disegno(); });
        }
    // No window appeared, so no destroyed signal would ever release the data.
    if (!m_finestra_disegno)
        Stacca_disegno();
}

// Shows the designer on rows owned by the caller; righe may be null, and then only the company
// data is attached. Whatever is attached is released as soon as showDesigner returns, so nothing
// is stored in m_disegno.
void Report_distinta::Disegno_modale(report::Pipeline *righe)
{
    Stacca_disegno();
    report::Report &r = Report();
    {
        // The inner block sets the lifetime of the company data: it covers the whole designer
        // session and ends after the rows are detached, before the panel is reset.
        const Ditta_in_stampa azienda(r);
        if (righe)
            r.attach(righe);
        r.layout().tag = Tag();
        r.parentWidget = this;
        r.showDesigner(true);
        if (righe)
            r.detach(righe);
    }
    Pulizia();
}

// Detaches the designer's pipelines from the report and frees them; with chiudi it also deletes
// the window. Calling it with nothing open does nothing.
void Report_distinta::Stacca_disegno(bool chiudi)
{
    if (m_disegno) {
        // Moving the data out first leaves m_disegno empty, so a nested call finds nothing to
        // detach twice. The local d keeps the pipelines alive until the loop has finished with
        // them.
        const std::unique_ptr<Disegno> d = std::move(m_disegno);
        for (report::Pipeline *p : {d->stampa.get(), d->azienda.get()})
            if (p)
                Report().detach(p);
    }
    if (chiudi && m_finestra_disegno) {
        // Disconnected first, so deleting the window does not call back into this function.
        QObject::disconnect(m_chiusura_disegno);
        delete m_finestra_disegno.data();
    }
}

// To be called once, after the last row has been added, as Report_distinta_fornitore does at the
// end of its panel.
void Report_distinta::Chiudi_pannello()
{
    Corpo()->addStretch();
    Chiudi_corpo();
}

// Returns false only when the form's tables cannot be opened. A print model that fails to load is
// at most reported, and the form still opens.
bool Report_distinta::formShow()
{
    // The tables named in the description are opened on the first show and held open until the
    // form closes; later shows find m_tabelle filled and skip this.
    if (!m_d.tabelle.isEmpty() && m_tabelle.empty()) {
        std::vector<Tabella *> tabelle;
        // The tables live in unique_ptrs, so the raw pointers gathered here stay valid when the
        // vector grows and moves its elements.
        for (const QString &nome : m_d.tabelle)
            tabelle.push_back(m_tabelle.emplace_back(std::make_unique<Tabella>(nome)).get());
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, tabelle, {}, catalogo, true))
            return false;
        onClose([this] {
            for (const std::unique_ptr<Tabella> &t : m_tabelle)
                t->Close();
        });
    }
    QString errore;
    bool manca = false;
    // No personal copy for these reports; a missing file keeps the built-in layout.
    if (!Carica_modello(m_d.modello, false, errore, manca) && !manca)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello di stampa non valido.\n\n") + errore);
    Pulizia();
    return true;
}

// The result is used both as the index order of ARTICOLI and as the report tag, so the values 1
// and 2 cannot be changed for one use alone.
int Report_distinta::Ordine() const
{
    return CB_TIPOORD->currentIndex() == 1 ? 2 : 1;
}

// A widget that does not exist reads as empty text, which callers treat as a filter that is not
// set.
QString Report_distinta::Testo(const char *nome) const
{
    const QLineEdit *e = findChild<QLineEdit *>(QString::fromLatin1(nome));
    return e ? e->text().trimmed() : QString();
}

// Resets widgets by name prefix, so those a derived form adds as ED_, AE_, CB_ or LB_D_ are
// included without further code. An edit with another prefix keeps its text.
void Report_distinta::Pulizia()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->objectName().startsWith(u"AE_") || e->objectName().startsWith(u"ED_"))
            e->clear();
    for (ui::DescLabel *l : findChildren<ui::DescLabel *>())
        if (l->objectName().startsWith(u"LB_D_"))
            l->clear();
    for (QComboBox *c : findChildren<QComboBox *>())
        if (c->objectName().startsWith(u"CB_"))
            c->setCurrentIndex(0);
    SB_INFO->setSimpleText({});
    // Called explicitly because setCurrentIndex(0) emits no signal when the index is already 0,
    // and the code edits have just been emptied.
    Cambia_ordine();
    CB_TIPOORD->setFocus(Qt::OtherFocusReason);
}

// Sets the range to the first and last article in the chosen order, so a range left untouched
// spans the whole archive. The old values are dropped because a code means nothing as a
// description and the reverse.
void Report_distinta::Cambia_ordine()
{
    const int ordine = Ordine();
    const int lunghezza = ordine == 2 ? m_d.lunghezza_descrizione : 20;
    const char *campo = ordine == 2 ? "DESC" : "CODICE";
    ED_CODICEINI->setMaxLength(lunghezza);
    ED_CODICEFIN->setMaxLength(lunghezza);
    ED_CODICEINI->clear();
    ED_CODICEFIN->clear();
    Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
        return;
    try {
        articoli.SetOrder(ordine);
        articoli.GoTop();
        // With no articles both edits stay empty.
        if (articoli.Eof())
            return;
        ED_CODICEINI->setText(articoli.GetTrimString(campo).toUpper().left(lunghezza));
        articoli.GoBottom();
        ED_CODICEFIN->setText(articoli.GetTrimString(campo).toUpper().left(lunghezza));
    } catch (const TableError &e) {
        Errore_tabella(articoli, e);
    }
}

// Remembers the text on entry; exitEdit compares against it to decide whether a lookup is needed.
void Report_distinta::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_entrata = e->text();
}

// Validates the edit being left and, where the value is not found, opens the matching list. An
// unchanged text returns early, so moving through the panel does not reopen tables or lists.
void Report_distinta::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    const QString nome = e->objectName();
    // Leaving the sub-account empty with the account set counts as a change.
    const bool cambiato = e->text() != m_entrata || (e == AE_SSSS_FORAB && e->text().trimmed().isEmpty() &&
                                                     !AE_MMCC_FORAB->text().trimmed().isEmpty());
    if (!cambiato)
        return;
    if (e == ED_CODICEINI || e == ED_CODICEFIN) {
        Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
            return;
        const int lunghezza = Ordine() == 2 ? m_d.lunghezza_descrizione : 20;
        articoli.SetOrder(Ordine());
        // The text is padded or cut to the full key width so that only a whole key matches: by
        // code, "ab1" is sought as "AB1" followed by 17 spaces. A partial entry therefore goes to
        // the list.
        if (!articoli.Seek(e->text().toUpper().leftJustified(lunghezza, u' ', true)))
            Ricerca_articolo(e);
        else if (m_d.lista_articoli && e == ED_CODICEINI)
            ED_CODICEFIN->setText(articoli.GetTrimString(Ordine() == 2 ? "DESC" : "CODICE").toUpper());
    } else if (e == AE_MMCC_FORAB && m_d.lista_articoli) {
        // A new account makes the old sub-account and supplier name meaningless. The supplier is
        // looked up when the sub-account is left, even if it is still empty.
        AE_SSSS_FORAB->clear();
        m_fornitore->clear();
    } else if (e == AE_SSSS_FORAB) {
        Ricerca_fornitore(false);
    } else if (filtroDistinta(nome)) {
        Cerca_codice(nome, false);
    }
}

bool Report_distinta::Cerca_codice(const QString &campo, bool lista)
{
    return Cerca_codice_distinta(this, campo, lista);
}

// Works on any form whose widgets follow the names given by Riga_filtro_distinta. With lista false
// an exact code only fills the description and the list opens if there is no match; with lista
// true the list opens at once. Returns true for an empty, found or chosen code, and false if a
// widget is missing, the table does not open or the list is cancelled.
bool Cerca_codice_distinta(QWidget *form, const QString &campo, bool lista)
{
    const Filtro_distinta *f = filtroDistinta(campo);
    QLineEdit *e = form->findChild<QLineEdit *>(campo);
    auto *l = form->findChild<QLabel *>(QStringLiteral("LB_D_") + campo.mid(3));
    if (!f || !e || !l)
        return false;
    const QString codice = e->text().trimmed().toUpper();
    // Cleared before the search, so no failure leaves the description of an earlier code beside
    // the new one.
    l->clear();
    if (codice.isEmpty() && !lista)
        return true;
    Tabella t(QString::fromLatin1(f->tabella)), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&t}, {}, catalogo, true))
        return false;
    t.SetOrder(1);
    // The code is read back after the Seek, so a record counts only if its whole code equals the
    // typed one.
    if (!lista && t.Seek(codice.leftJustified(f->larghezza, u' ', true)) &&
        t.GetTrimString("CODICE").toUpper() == codice) {
        l->setText(t.GetTrimString("DESC"));
        return true;
    }
    // A failed positioning starts the list at the first code.
    t.SetSoftSeek(true);
    t.Seek(codice);
    if (!t.Found())
        t.GoTop();
    t.SetSoftSeek(false);
    // Groups have longer codes, hence the wider column, and only for them does the description
    // column get an order and a key expression of its own.
    const bool gruppi = QLatin1String(f->tabella) == u"GRUPPI";
    const bool scelto =
        Apri_lista(t, {.titolo = QString::fromLatin1(f->titolo),
                       .colonne = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), gruppi ? 150 : 80, 1,
                                    QStringLiteral("UPPER(\"°\")")},
                                   {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 230, gruppi ? 2 : 0,
                                    gruppi ? QStringLiteral("UPPER(\"°\")") : QString()}}});
    // Cancelling empties the edit, so a code that was not found cannot remain as a filter.
    if (!scelto) {
        e->clear();
        e->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The list leaves the table positioned on the chosen record, which is read from here.
    e->setText(t.GetTrimString("CODICE").toUpper());
    l->setText(t.GetTrimString("DESC"));
    e->setFocus(Qt::OtherFocusReason);
    return true;
}

void Report_distinta::Ricerca_articolo(QLineEdit *e)
{
    // If the list is cancelled the edit comes back empty, and the copy below then empties the end
    // as well.
    Ricerca_articolo_distinta(e, Ordine(), Ordine() == 2 ? m_d.lunghezza_descrizione : 20);
    // The list of bills of materials: the start lookup sets the end too.
    if (m_d.lista_articoli && e == ED_CODICEINI)
        ED_CODICEFIN->setText(e->text());
}

// Starts the article list near the typed text, which is left unpadded so that a partial code or
// description is enough. The choice is cut to lunghezza to fit the edit; cancelling empties the
// edit and returns false.
bool Ricerca_articolo_distinta(QLineEdit *e, int ordine, int lunghezza)
{
    Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
        return false;
    const bool per_desc = ordine == 2;
    articoli.SetOrder(ordine);
    articoli.SetSoftSeek(true);
    articoli.Seek(e->text().trimmed().toUpper());
    articoli.SetSoftSeek(false);
    const bool scelto = Lista_articoli_distinta(articoli, per_desc);
    e->setText(scelto ? articoli.GetTrimString(per_desc ? "DESC" : "CODICE").toUpper().left(lunghezza) : QString());
    e->setFocus(Qt::OtherFocusReason);
    return scelto;
}

// Makes repeated values in the detail rows print once. Each field gets a group that breaks when
// its value changes, and its detail elements are tied to the first row of that group: CODICE gives
// GR_CODICE, breaking on PP_STAMPA.CODICE. Groups are added in the order of campi.
void Valori_ripetuti_una_volta(report::ReportTemplate &t, std::initializer_list<const char *> campi)
{
    for (const char *c : campi) {
        const QString campo = QString::fromLatin1(c);
        report::Group g;
        g.name = QStringLiteral("GR_") + campo;
        g.breakOn = QStringLiteral("PP_STAMPA.") + campo;
        t.groups.push_back(g);
        if (report::Band *dettaglio = t.band(report::BandKind::Detail))
            for (report::Element &e : dettaglio->elements)
                if (e.kind == report::ElementKind::Field && e.field == campo)
                    e.firstOfGroup = g.name;
    }
}

// Creates edit, button and description label for one filter, with the names Cerca_codice_distinta
// searches for. An unknown campo adds nothing and returns nullptr.
QLineEdit *Riga_filtro_distinta(QWidget *form, QFormLayout *righe, const char *campo,
                                const std::function<void(const QString &pulsante)> &ricerca)
{
    const Filtro_distinta *f = filtroDistinta(QString::fromLatin1(campo));
    if (!f)
        return nullptr;
    const QString nome = QString::fromLatin1(f->campo), suffisso = nome.mid(3);
    auto *e = new ui::CodeEdit(form, nome, f->larghezza);
    auto *l = new ui::DescLabel(form, QStringLiteral("LB_D_") + suffisso);
    l->setMinimumWidth(200);
    const QString pulsante = QStringLiteral("BTR_") + suffisso;
    auto *b = new ui::ToolButton(QStringLiteral("..."), form, pulsante);
    b->setToolTip(QString::fromLatin1(f->suggerimento));
    b->setFocusPolicy(Qt::NoFocus);
    // The callback and the button name are captured by value because both must outlive this
    // function.
    QObject::connect(b, &QToolButton::clicked, form, [ricerca, pulsante] { ricerca(pulsante); });
    Riga_distinta(righe, QString::fromLatin1(f->didascalia), {e, b, l});
    return e;
}

// Finds the supplier from account and sub-account, with the same meaning of lista as in
// Cerca_codice_distinta. Leaving both numbers empty is valid and just clears the name; a single
// missing number counts as 0 in the search.
void Report_distinta::Ricerca_fornitore(bool lista)
{
    QLabel *l = m_fornitore;
    const QString mc = AE_MMCC_FORAB->text().trimmed(), ss = AE_SSSS_FORAB->text().trimmed();
    const int mmcc = Stringa_in_intero(mc), ssss = Stringa_in_intero(ss);
    l->clear();
    if (!lista && mc.isEmpty() && ss.isEmpty())
        return;
    Tabella fornitor(QStringLiteral("FORNITOR")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&fornitor}, {}, catalogo, true))
        return;
    fornitor.SetOrder(1);
    // The two numbers take four places each, so 12 and 345 make one eight-character key, matching
    // the STR(...,4) expressions of the list columns below.
    const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
    if (!lista && fornitor.Seek(chiave)) {
        l->setText(fornitor.GetTrimString("RAG_SOC"));
        return;
    }
    // A failed positioning starts the list at the first supplier.
    fornitor.SetSoftSeek(true);
    fornitor.Seek(chiave);
    if (!fornitor.Found() || fornitor.Eof())
        fornitor.GoTop();
    fornitor.SetSoftSeek(false);
    if (!Apri_lista(
            fornitor,
            {.titolo = QStringLiteral("Fornitori"),
             .colonne = {
                 {QStringLiteral("MMCC"), QStringLiteral("MMCC"), 40, 1, QStringLiteral("STR(°,4)")},
                 {QStringLiteral("SSSS"), QStringLiteral("SSSS"), 40, 1, QStringLiteral("STR([1],4)+STR(°,4)")},
                 {QStringLiteral("RAG_SOC"), QStringLiteral("Fornitore"), 230, 2, QStringLiteral("UPPER(\"°\")")}}})) {
        // Both numbers are cleared together, since half a supplier key selects nothing.
        AE_MMCC_FORAB->clear();
        AE_SSSS_FORAB->clear();
        AE_MMCC_FORAB->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A zero is shown as an empty edit, in line with Condizioni, which uses the supplier only when
    // both numbers are above zero.
    auto intero = [](int v) { return v == 0 ? QString() : QString::number(v); };
    AE_MMCC_FORAB->setText(intero(fornitor.GetInteger("MMCC")));
    AE_SSSS_FORAB->setText(intero(fornitor.GetInteger("SSSS")));
    l->setText(fornitor.GetTrimString("RAG_SOC"));
    AE_SSSS_FORAB->setFocus(Qt::OtherFocusReason);
}

// Any button not named here belongs to a filter: BTR_GRUPPO loses its four-character prefix and
// becomes ED_GRUPPO.
void Report_distinta::Ricerca(const QString &pulsante)
{
    if (pulsante == u"BTR_CODICEINI")
        Ricerca_articolo(ED_CODICEINI);
    else if (pulsante == u"BTR_CODICEFIN")
        Ricerca_articolo(ED_CODICEFIN);
    else if (pulsante == u"BTR_MCSSFORAB" || pulsante == u"BTR_FORNITART")
        Ricerca_fornitore(true);
    else
        Cerca_codice(QStringLiteral("ED_") + pulsante.mid(4), true);
}

// Builds the WHERE conditions joined by AND and adds their values to p. The code range is always
// present, while empty filters are left out. maiuscolo wraps only the code in UPPER, since the
// description always is; filtri_maiuscoli does so for the filter columns. With alias A, a category
// "ab" compares A.CATEGORIA with "AB".
QString Report_distinta::Condizioni(const QString &alias, const QString &codice, Parametri_sql &p, bool maiuscolo,
                                    bool filtri_maiuscoli) const
{
    QStringList c;
    const QString chiave = Ordine() == 2 ? QStringLiteral("UPPER(") + alias + QStringLiteral(".DESC)")
                           : maiuscolo   ? QStringLiteral("UPPER(") + codice + QLatin1Char(')')
                                         : codice;
    // One placeholder a statement: the values go in the order of the text.
    c << chiave + QStringLiteral(" >= ") + p.Testo(ED_CODICEINI->text().trimmed());
    c << chiave + QStringLiteral(" <= ") + p.Testo(ED_CODICEFIN->text().trimmed());
    for (const char *campo : kOrdine_condizioni) {
        const QString v = Testo(campo);
        if (v.isEmpty())
            continue;
        const QString colonna =
            alias + QLatin1Char('.') + QString::fromLatin1(filtroDistinta(QString::fromLatin1(campo))->colonna);
        c << (filtri_maiuscoli ? QStringLiteral("UPPER(") + colonna + QLatin1Char(')') : colonna) +
                 QStringLiteral(" = ") + p.Testo(v.toUpper());
    }
    const int mmcc = Stringa_in_intero(AE_MMCC_FORAB->text().trimmed()),
              ssss = Stringa_in_intero(AE_SSSS_FORAB->text().trimmed());
    // The supplier filters only as a complete pair: account 12 without a sub-account adds no
    // condition.
    if (mmcc > 0 && ssss > 0) {
        c << alias + QStringLiteral(".MMCC_FORAB = ") + p.Intero(mmcc);
        c << alias + QStringLiteral(".SSSS_FORAB = ") + p.Intero(ssss);
    }
    return c.join(QStringLiteral(" AND "));
}

// Fills the heading labels from the panel as it stands, so it must run before Pulizia empties it.
void Report_distinta::Intestazioni()
{
    Metti_etichetta("LBS_INTE1", QStringLiteral("Da codice : ") + ED_CODICEINI->text().trimmed() +
                                     QStringLiteral(" a codice : ") + ED_CODICEFIN->text().trimmed());
    auto descrizione = [this](const char *campo) {
        const auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + QString::fromLatin1(campo).mid(3));
        return l ? l->text() : QString();
    };
    QString due, tre;
    for (const Filtro_distinta &f : kFiltri_distinta) {
        const QString v = Testo(f.campo);
        if (v.isEmpty())
            continue;
        QString &dove = QLatin1String(f.campo) == u"ED_GRUPPO" ? tre : due;
        // Each filter adds prefix, code and description: category A1 described as "Finito" reads
        // "Categoria : A1/Finito" followed by two spaces. The group goes to the third line, the
        // others to the second.
        dove += QString::fromUtf8(f.prefisso) + v + QLatin1Char('/') + descrizione(f.campo) + QStringLiteral("  ");
    }
    const int mmcc = Stringa_in_intero(AE_MMCC_FORAB->text().trimmed()),
              ssss = Stringa_in_intero(AE_SSSS_FORAB->text().trimmed());
    // The same test as in Condizioni, so the heading names a supplier only when the rows are
    // filtered by it.
    if (mmcc > 0 && ssss > 0)
        tre += QStringLiteral("Fornitore : ") + m_fornitore->text() + QStringLiteral("  ");
    tre += Coda_intestazione();
    Metti_etichetta("LBS_INTE2", due);
    Metti_etichetta("LBS_INTE3", tre);
    // Tag 3 is the grouping by supplier; 1 and 2 are the values of Ordine().
    Metti_etichetta("LBS_INTESTAZIONE", Tag() == 3   ? QStringLiteral("Raggruppamento per Fornitore")
                                        : Tag() == 1 ? QStringLiteral("per Codice Articolo")
                                                     : QStringLiteral("per Descrizione"));
}

// Prints the current selection and returns true only if the print succeeded. Failure, an empty
// result and success all end with Pulizia, so the operator starts again from the default range.
bool Report_distinta::Conferma()
{
    // An open designer may still have its PP_STAMPA attached; it is removed before the print
    // supplies its own rows.
    Stacca_disegno();
    SqlRowSet righe;
    QString errore;
    {
        ui::BusyCursor clessidra;
        SB_INFO->setSimpleText(QStringLiteral(" Selezione Articoli in corso ..."));
        // The query runs in this thread and holds up the event loop, so the message has to be
        // painted now to be seen.
        SB_INFO->repaintNow();
        Intestazioni();
        QString sql;
        Parametri_sql p;
        if (!Istruzione(sql, p, errore) || !Interroga(sql, p, righe, errore)) {
            SB_INFO->setSimpleText({});
            Mostra_messaggio(m_d.errore_sql + (m_d.errore_con_testo ? errore : QString()));
            Pulizia();
            return false;
        }
        SB_INFO->setSimpleText({});
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(m_d.vuoto);
        Pulizia();
        return false;
    }
    // The pipeline is built on righe, which is declared earlier in the function and so outlives
    // it.
    std::unique_ptr<report::Pipeline> sorgente = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), righe);
    const bool ok = Stampa_righe(*sorgente, Tag(), errore);
    // A print that fails without an error text ends silently.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    // Comes after the print because it resets the combos from which Tag() is computed.
    Pulizia();
    return ok;
}

namespace {

// Gathers the settings shared by the supplier reports. Fields not named here keep the defaults of
// the structure, and those that are must follow its declaration order.
Descrizione_report_distinta descrizioneFornitoreDistinta(const char *nome, const char *titolo, const char *modello,
                                                         QStringList tabelle)
{
    return {.nome_form = QString::fromLatin1(nome),
            .titolo = QString::fromUtf8(titolo),
            .modello = QString::fromLatin1(modello),
            .errore_sql =
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"),
            .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
            .tabelle = std::move(tabelle)};
}

} // namespace

// The combo must join the panel before Chiudi_pannello() ends it. The layout passed in is loaded
// at once as the built-in one; formShow later tries the model file, and this layout remains if
// that file is missing.
Report_distinta_fornitore::Report_distinta_fornitore(QWidget *owner, const char *nome, const char *titolo,
                                                     const char *modello, const char *layout, QStringList tabelle)
    : Report_distinta(owner, descrizioneFornitoreDistinta(nome, titolo, modello, std::move(tabelle)))
{
    CB_TIPOLISTA = new ui::ComboBox(this, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Articolo"), QStringLiteral("Fornitore")});
    Pannello()->addRow(QStringLiteral("Ordina per"), CB_TIPOLISTA);
    Chiudi_pannello();
    Report().loadFromXml(QByteArray(layout));
}

// Grouping by supplier takes precedence over the article order: with "Fornitore" chosen the tag is
// 3 whatever CB_TIPOORD says, while Ordine() still decides which column the code range applies to.
int Report_distinta_fornitore::Tag() const
{
    return Per_fornitore() ? 3 : Ordine();
}

bool Report_distinta_fornitore::Per_fornitore() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

} // namespace vorn
