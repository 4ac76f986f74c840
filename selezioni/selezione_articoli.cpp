/*
 * Builds the selection panel of forms over articles or vehicles, checks fields as they are left
 * and gathers the values. The constructor creates the rows; the key range is loaded by Azzera or
 * CB_TIPOORDChange, which need the tables open. Uscita passes a left field to the range, filter or
 * supplier check, and these open a list when their direct search fails. Range and supplier live
 * both in the edits and in members, and the settings decide which of the two Valori returns.
 * Searches and lists move the position and order of the form's own tables.
 */
#include "selezioni/selezione_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

#include <utility>

namespace vorn {

// One code filter: its edit, button and label, and the lookup of its table.
struct Selezione_articoli::Filtro_panel
{
    // Names the table to search, not the filter: the category and the five statuses all use
    // Status.
    enum Tabella_codici { Status, Tipo_prodotto, Gruppo, Classe };
    QString nome; // "ED_GRUPPO"
    Tabella_codici tabella;
    // The member of the result that this filter fills, which lets Valori copy the filters in one
    // loop without a case for each name.
    QString Valori_selezione_articoli::*valore;
    ui::CodeEdit *edit = nullptr;
    ui::DescLabel *etichetta = nullptr;
};

// Both tables are held by reference and must outlive the kit. The settings are copied into m_imp
// rather than moved, because imp is still read for the order list and throughout the body.
Selezione_articoli::Selezione_articoli(QWidget *pagina, Tabella &tabella, Tabella &fornitori, Impostazioni imp,
                                       const Riga &riga)
    : m_tabella(tabella), m_fornitori(fornitori), m_imp(imp),
      m_ordini(imp.ordini_propri.empty() ? Ordini_selezione_articoli(imp.mezzi, imp.ordini) : imp.ordini_propri)
{
    auto pulsante = [pagina](const QString &nome, const char *suggerimento) {
        auto *b = new ui::LookupButton(pagina, nome);
        b->setToolTip(QString::fromUtf8(suggerimento));
        // Without focus the button leaves the cursor in the edit, so a click does not itself count
        // as leaving the field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto etichetta = [pagina](const QString &nome) {
        auto *l = new ui::DescLabel(pagina, nome);
        l->setMinimumWidth(240);
        return l;
    };

    CB_TIPOORD = new ui::ComboBox(pagina, QStringLiteral("CB_TIPOORD"));
    for (const Ordine_selezione &o : m_ordini)
        CB_TIPOORD->addItem(o.voce);
    // Connected after the items are added: the first addItem moves the index from -1 to 0, and the
    // slot would then run while the range edits are still null.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, CB_TIPOORD, [this](int) { CB_TIPOORDChange(); });
    riga(imp.titolo_ordine, {CB_TIPOORD});
    for (bool fine : {false, true}) {
        auto *e = new ui::CodeEdit(pagina, fine ? QStringLiteral("ED_CODICEFIN") : QStringLiteral("ED_CODICEINI"), 20);
        e->setMinimumWidth(300);
        auto *b =
            pulsante(fine ? QStringLiteral("BTR_CODICEFIN") : QStringLiteral("BTR_CODICEINI"), "Ricerca il codice");
        // The flag is captured by value, since the loop variable is gone by the time a click
        // arrives.
        QObject::connect(b, &QToolButton::clicked, b, [this, fine] { BTR_CODICEClick(fine); });
        (fine ? ED_CODICEFIN : ED_CODICEINI) = e;
        (fine ? BTR_CODICEFIN : BTR_CODICEINI) = b;
        riga(fine ? QStringLiteral("Codice finale") : QStringLiteral("Codice iniziale"), {e, b});
    }

    struct Voce
    {
        const char *nome, *titolo, *suggerimento;
        Filtro_panel::Tabella_codici tabella;
        QString Valori_selezione_articoli::*valore;
        int lunghezza;
        bool presente;
    };
    using V = Valori_selezione_articoli;
    // The order of the entries is the order of the rows on the page. Vehicles have no category,
    // and the class appears only when the settings ask for it.
    const Voce voci[] = {
        {"CATEGORIA", "Categoria", "Ricerca la categoria", Filtro_panel::Status, &V::categoria, 5, !imp.mezzi},
        {"TIPO_PROD", "Tipo prodotto", "Ricerca il tipo prodotto", Filtro_panel::Tipo_prodotto, &V::tipo_prod, 5, true},
        {"STATUS", "Status", "Ricerca lo status", Filtro_panel::Status, &V::status, 5, true},
        {"STATUSA", "Status A", "Ricerca lo status", Filtro_panel::Status, &V::statusa, 5, true},
        {"STATUSB", "Status B", "Ricerca lo status", Filtro_panel::Status, &V::statusb, 5, true},
        {"STATUSC", "Status C", "Ricerca lo status", Filtro_panel::Status, &V::statusc, 5, true},
        {"STATUSD", "Status D", "Ricerca lo status", Filtro_panel::Status, &V::statusd, 5, true},
        {"GRUPPO", "Gruppo", "Ricerca il gruppo merceologico", Filtro_panel::Gruppo, &V::gruppo, 10, true},
        {"CLASSE", "Classe", "Ricerca la classe", Filtro_panel::Classe, &V::classe, 10, imp.classe},
    };
    // The supplier sits after the statuses, before the group.
    auto fornitore = [&] {
        const bool forab = imp.fornitore_forab;
        AE_MMCC = new ui::AlignEdit(pagina, forab ? QStringLiteral("AE_MMCC_FORAB") : QStringLiteral("AE_MMCC_ART"));
        AE_SSSS = new ui::AlignEdit(pagina, forab ? QStringLiteral("AE_SSSS_FORAB") : QStringLiteral("AE_SSSS_ART"));
        for (ui::AlignEdit *e : {AE_MMCC, AE_SSSS}) {
            // Four digits and no sign keep both numbers between 0 and 9999.
            e->setMaxLength(4);
            e->setNegativo(false);
        }
        BTR_FORNITORE =
            pulsante(forab ? QStringLiteral("BTR_MCSSFORAB") : QStringLiteral("BTR_FORNITART"), "Ricerca il fornitore");
        QObject::connect(BTR_FORNITORE, &QToolButton::clicked, BTR_FORNITORE, [this] { BTR_FORNITOREClick(); });
        LB_D_FORNITORE = etichetta(forab ? QStringLiteral("LB_D_MCSS_FORAB") : QStringLiteral("LB_D_FORNITART"));
        riga(imp.didascalia_fornitore, {AE_MMCC, AE_SSSS, BTR_FORNITORE, LB_D_FORNITORE});
    };
    for (const Voce &v : voci) {
        // The supplier row is built when the loop meets the entry of the Gruppo table, before the
        // test on presente. There must be exactly one such entry, or the supplier controls would
        // be missing or made twice.
        if (v.tabella == Filtro_panel::Gruppo)
            fornitore();
        if (!v.presente)
            continue;
        const QString nome = QString::fromLatin1(v.nome);
        Filtro_panel f{QStringLiteral("ED_") + nome, v.tabella, v.valore};
        f.edit = new ui::CodeEdit(pagina, f.nome, v.lunghezza);
        f.etichetta = etichetta(QStringLiteral("LB_D_") + nome);
        auto *b = pulsante(QStringLiteral("BTR_") + nome, v.suggerimento);
        // The slot keeps the filter's name and not a pointer to f, which is a local that is moved
        // into a vector whose elements shift as it grows.
        QObject::connect(b, &QToolButton::clicked, b, [this, n = f.nome] { BTR_FILTROClick(n); });
        riga(QString::fromUtf8(v.titolo), {f.edit, b, f.etichetta});
        m_filtri.push_back(std::move(f));
    }
}

// Defined here because the header only declares Filtro_panel, and destroying the vector of filters
// needs the complete type.
Selezione_articoli::~Selezione_articoli() = default;

QLineEdit *Selezione_articoli::Filtro(const QString &nome) const
{
    for (const Filtro_panel &f : m_filtri)
        if (f.nome == nome)
            return f.edit;
    return nullptr;
}

QString Selezione_articoli::Testo_filtri(const QStringList &nomi) const
{
    static const std::pair<const char *, const char *> titoli[] = {
        {"ED_CATEGORIA", "Categoria : "}, {"ED_TIPO_PROD", "Tipo Prodotto : "},
        {"ED_STATUS", "St. : "},          {"ED_STATUSA", "St. A : "},
        {"ED_STATUSB", "St. B : "},       {"ED_STATUSC", "St. C : "},
        {"ED_STATUSD", "St. D : "},       {"ED_GRUPPO", "Gruppo : "}};
    QString t;
    // The outer loop follows nomi, so the caller sets the order of the text. A name without an
    // entry in titoli, such as ED_CLASSE, adds nothing. With G1 in ED_GRUPPO and the label Viti,
    // the piece added is "Gruppo : G1/Viti" and two blanks.
    for (const QString &n : nomi)
        for (const Filtro_panel &f : m_filtri)
            if (f.nome == n && f.edit && !f.edit->text().trimmed().isEmpty())
                for (const auto &[nome, titolo] : titoli)
                    if (n == QLatin1String(nome))
                        t += QString::fromLatin1(titolo) + f.edit->text().trimmed() + QStringLiteral("/") +
                             (f.etichetta ? f.etichetta->text().trimmed() : QString()) + QStringLiteral("  ");
    return t;
}

const Ordine_selezione &Selezione_articoli::Ordine() const
{
    const int i = CB_TIPOORD->currentIndex();
    // A combo without a current item counts as the first order. The list must hold at least one
    // order, since at() throws on an empty one.
    return m_ordini.at(size_t(i < 0 ? 0 : i));
}

void Selezione_articoli::Azzera()
{
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ED_CODICEINI, ED_CODICEFIN, AE_MMCC, AE_SSSS})
        e->clear();
    for (Filtro_panel &f : m_filtri) {
        f.edit->clear();
        f.etichetta->clear();
    }
    LB_D_FORNITORE->clear();
    // A kept supplier stays in the members although its edits and label are now empty, so Valori
    // still returns it when the range is memorized.
    if (!m_imp.fornitore_conservato)
        m_mmcc = m_ssss = 0;
    {
        // The signal is blocked and the handler called by hand below. Otherwise a combo already at
        // 0 would send nothing and the range would not be reloaded, while any other index would
        // load it twice.
        const QSignalBlocker b(CB_TIPOORD);
        CB_TIPOORD->setCurrentIndex(0);
    }
    CB_TIPOORDChange();
}

void Selezione_articoli::CB_TIPOORDChange()
{
    const Ordine_selezione &o = Ordine();
    Tabella &t = m_tabella;
    if (!t.IsOpen())
        return; // the combo filled before the form's tables are open
    t.Refresh();
    t.SetOrder(o.ordine);
    const std::string campo = o.campo;
    const bool maiuscole = m_imp.chiavi_maiuscole;
    // In an empty table GoTop and GoBottom find no record, and both bounds become empty strings
    // instead of being read from a missing record.
    auto chiave = [&t, &campo, maiuscole] {
        if (t.Eof() || t.Bof())
            return QString();
        const QString k = t.GetTrimString(campo);
        return maiuscole ? k.toUpper() : k;
    };
    t.GoTop();
    m_da = chiave();
    t.GoBottom();
    m_a = chiave();
    // The lengths are set before the texts because the edit cuts a text to its current maximum; a
    // key of 30 characters would lose its tail if the previous order allowed 20.
    for (ui::CodeEdit *e : {ED_CODICEINI, ED_CODICEFIN})
        e->setMaxLength(o.lunghezza);
    ED_CODICEINI->setText(m_da);
    ED_CODICEFIN->setText(m_a);
}

Valori_selezione_articoli Selezione_articoli::Valori() const
{
    Valori_selezione_articoli v;
    v.ordine = Ordine().ordine;
    v.campo = QString::fromLatin1(Ordine().campo);
    // With a memorized range the bounds are the keys last accepted, which may differ from what the
    // edits show. Otherwise the edits are read as they stand, without a check that the keys exist.
    if (m_imp.intervallo_memorizzato) {
        v.da = m_da;
        v.a = m_a;
    } else {
        v.da = ED_CODICEINI->text().trimmed().toUpper();
        v.a = ED_CODICEFIN->text().trimmed().toUpper();
    }
    // Filters come from their edits in both modes, in capitals; a blank edit gives an empty
    // string.
    for (const Filtro_panel &f : m_filtri)
        v.*f.valore = f.edit->text().trimmed().toUpper();
    // The supplier follows the same setting as the range: the pair last accepted, or the two
    // numbers now typed.
    if (m_imp.intervallo_memorizzato) {
        v.mmcc = m_mmcc;
        v.ssss = m_ssss;
    } else {
        v.mmcc = Stringa_in_intero(AE_MMCC->text());
        v.ssss = Stringa_in_intero(AE_SSSS->text());
    }
    return v;
}

// The form passes the widget just left and whether its text changed. True means the widget belongs
// to the panel, not that its content was accepted.
bool Selezione_articoli::Uscita(QWidget *w, bool cambiato)
{
    if (w == AE_MMCC || w == AE_SSSS) {
        // Three cases: a kept supplier is examined only on a change; without generic codes it is
        // examined at each exit; with them, on a change or when the first number is typed and the
        // second is empty. So 12 with a blank second edit is examined even if unchanged.
        const bool esamina = m_imp.fornitore_conservato
                                 ? cambiato
                                 : !m_imp.codici_generici || cambiato ||
                                       (AE_SSSS->text().trimmed().isEmpty() && !AE_MMCC->text().trimmed().isEmpty());
        if (esamina)
            Uscita_fornitore(w == AE_SSSS);
        return true;
    }
    if (w == ED_CODICEINI || w == ED_CODICEFIN) {
        if (cambiato)
            Uscita_intervallo(w == ED_CODICEFIN);
        return true;
    }
    for (const Filtro_panel &f : m_filtri)
        if (w == f.edit) {
            // The first call searches the code silently, and the second opens the list only if
            // that fails. An emptied edit passes the first call, so clearing a filter opens no
            // list.
            if (cambiato && !Cerca_filtro(f, false))
                Cerca_filtro(f, true);
            return true;
        }
    return false;
}

// The record of a typed key in the current order, its key field upper-cased.
bool Selezione_articoli::Trova_chiave(const QString &testo, QString &chiave)
{
    const Ordine_selezione &o = Ordine();
    Tabella &t = m_tabella;
    int r = 0;
    // Blank text counts as not found, so a range edit that was just emptied leads to the list.
    if (testo.trimmed().isEmpty())
        return false;
    if (m_imp.mezzi || m_imp.lista_articoli_generica) {
        t.Refresh();
        t.SetOrder(o.ordine);
        t.SetSoftSeek(false);
        // The exact search needs the full key width: AB in an order of length 20 is sought as AB
        // followed by 18 blanks.
        r = t.Seek(testo.toUpper().leftJustified(o.lunghezza)) ? int(t.RecNo()) : 0;
    } else {
        Articolo_cercato c{.testo = testo, .ordine = o.ordine, .articoli = &t, .altre_chiavi = m_imp.altre_chiavi};
        r = Trova_articolo(c);
        // The key is read below from the current record, so the table must first be moved to the
        // record found.
        if (r > 0)
            t.Go(uint32_t(r));
    }
    if (r <= 0)
        return false;
    // The key comes from the record and not from the typed text, because Trova_articolo may have
    // matched on something other than this order's field.
    chiave = t.GetTrimString(o.campo).toUpper();
    return true;
}

// Opens one of three lists, by the settings: the generic one for vehicles, the generic one for
// articles, or the dedicated list of either. On a choice the table stands on the chosen record and
// chiave holds its key in the current order.
bool Selezione_articoli::Lista_chiave(const QString &testo, QString &chiave)
{
    const Ordine_selezione &o = Ordine();
    Tabella &t = m_tabella;
    // Cleared first, so that leaving the list without a choice hands the caller an empty key.
    chiave.clear();
    if (m_imp.mezzi && m_imp.lista_mezzi_generica) {
        t.Refresh();
        t.SetOrder(o.ordine);
        t.SetSoftSeek(true);
        // A soft seek that misses stops at the next higher key. Past the last key there is no
        // record to start from, so the list opens at the top.
        if (!t.Seek(testo.trimmed().toUpper()) && t.Eof())
            t.GoTop();
        // Put back to exact at once: the table is shared, and a later search would otherwise
        // accept a neighbouring key.
        t.SetSoftSeek(false);
        Colonna_lista_generica codice{
            .campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 180};
        Colonna_lista_generica descrizione{
            .campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 300};
        const bool indici = m_imp.lista_mezzi_indici;
        if (indici) {
            codice.ordine = 1;
            descrizione.ordine = 2;
            codice.chiave = descrizione.chiave = QStringLiteral("UPPER(\"°\")");
        }
        Parametri_lista p{.titolo = indici && o.ordine == 2 ? QStringLiteral("MEZZI") : QStringLiteral("Mezzi")};
        // The column of the order in use comes first: the description in order 2, the code
        // otherwise.
        p.colonne = o.ordine == 2 ? std::vector{descrizione, codice} : std::vector{codice, descrizione};
        if (!Apri_lista(t, p) || t.Eof())
            return false;
        // Here the key keeps its stored case, while the two other lists return it in capitals.
        chiave = t.GetTrimString(o.campo);
        return true;
    }
    if (!m_imp.mezzi && m_imp.lista_articoli_generica) {
        t.Refresh();
        t.SetOrder(o.ordine);
        t.SetSoftSeek(true);
        // As for vehicles, a typed code beyond the last key opens the list from its first record.
        if (!t.Seek(testo.trimmed().toUpper()) && t.Eof())
            t.GoTop();
        t.SetSoftSeek(false);
        const QString chiave_testo = QStringLiteral("UPPER(\"°\")");
        const Colonna_lista_generica codice{.campo = QStringLiteral("CODICE"),
                                            .didascalia = QStringLiteral("Codice"),
                                            .larghezza = 180,
                                            .ordine = 1,
                                            .chiave = chiave_testo};
        const Colonna_lista_generica descrizione{.campo = QStringLiteral("DESC"),
                                                 .didascalia = QStringLiteral("Descrizione"),
                                                 .larghezza = 300,
                                                 .ordine = 2,
                                                 .chiave = chiave_testo};
        const Colonna_lista_generica ubicazione{.campo = QStringLiteral("UBICAZIONE"),
                                                .didascalia = QStringLiteral("Ubicazione"),
                                                .larghezza = 130,
                                                .ordine = 4,
                                                .chiave = chiave_testo};
        const Colonna_lista_generica fornitore{.campo = QStringLiteral("COD_ART_FO"),
                                               .didascalia = QStringLiteral("Codice Fornitore"),
                                               .larghezza = 130,
                                               .ordine = 3,
                                               .chiave = chiave_testo};
        Parametri_lista p{.titolo = QStringLiteral("Articoli")};
        // Covers orders 1 and 2 and is the default; orders 3 and 4 replace the columns below so
        // that their own key leads.
        p.colonne = o.ordine == 2 ? std::vector{descrizione, codice, fornitore, ubicazione}
                                  : std::vector{codice, descrizione, ubicazione, fornitore};
        if (o.ordine == 3) {
            // By the supplier's code: that code leads, the article's code narrower.
            Colonna_lista_generica primo = fornitore, terzo = codice;
            primo.larghezza = 180;
            terzo.larghezza = 130;
            p.colonne = {primo, descrizione, terzo, ubicazione};
        } else if (o.ordine == 4) {
            // By location: the location leads, the article's code narrower.
            Colonna_lista_generica primo = ubicazione, terzo = codice;
            primo.larghezza = 180;
            terzo.larghezza = 130;
            p.colonne = {primo, descrizione, terzo, fornitore};
        }
        if (!Apri_lista(t, p) || t.Eof())
            return false;
        chiave = t.GetTrimString(o.campo).toUpper();
        return true;
    }
    const int r =
        m_imp.mezzi
            ? Apri_lista_mezzi(t, &m_fornitori, testo.trimmed(), o.ordine, true, true)
            : Apri_lista_articoli(
                  t, {.codice = testo.trimmed(), .ordine = o.ordine, .mostra_sempre = true, .fornitor = &m_fornitori});
    if (r == 0)
        return false;
    // Zero means no choice. A negative result still gives a record through its absolute value, so
    // -12 goes to record 12.
    t.Go(uint32_t(r < 0 ? -r : r));
    chiave = t.GetTrimString(o.campo).toUpper();
    return true;
}

// Runs when a changed range edit is left. A key that is not found hands over to the lookup
// button's handler, which updates the edits and the kept range itself, so nothing more is done
// here.
void Selezione_articoli::Uscita_intervallo(bool fine)
{
    ui::CodeEdit *e = fine ? ED_CODICEFIN : ED_CODICEINI;
    QString chiave;
    if (!Trova_chiave(e->text(), chiave)) {
        BTR_CODICEClick(fine);
        return;
    }
    // With the edits as bounds there is no kept range to update; at most a start key found is
    // repeated in the end edit.
    if (!m_imp.intervallo_memorizzato) {
        if (!fine && m_imp.copia_iniziale)
            ED_CODICEFIN->setText(chiave);
        return;
    }
    // A start code found narrows the range to it until the end is changed.
    m_a = chiave;
    // In a range A1 to Z9, a start of B20 gives B20 to B20; typing C5 as the end afterwards gives
    // B20 to C5, since an end key changes m_a alone.
    if (!fine) {
        m_da = chiave;
        ED_CODICEFIN->setText(chiave);
    }
}

void Selezione_articoli::BTR_CODICEClick(bool fine)
{
    ui::CodeEdit *e = fine ? ED_CODICEFIN : ED_CODICEINI;
    QString chiave;
    // The result can be ignored because chiave is empty when nothing was chosen. The edit is then
    // emptied, and so are the kept bounds set below.
    Lista_chiave(e->text(), chiave);
    e->setText(chiave);
    if (m_imp.intervallo_memorizzato) {
        m_a = chiave;
        // As when a key is typed, choosing a start sets both bounds, and choosing an end leaves
        // the start alone.
        if (!fine) {
            m_da = chiave;
            ED_CODICEFIN->setText(chiave);
        }
    } else if (!fine && m_imp.copia_iniziale) {
        ED_CODICEFIN->setText(chiave);
    }
    e->setFocus();
}

// With lista false this is a silent check that leaves an unknown code in the edit for the caller
// to deal with. With lista true it offers the list, and the filter ends either with a chosen code
// or empty.
bool Selezione_articoli::Cerca_filtro(const Filtro_panel &f, bool lista)
{
    const QString codice = f.edit->text().trimmed();
    // An empty filter is valid and means no restriction, so only the old description has to go.
    if (codice.isEmpty() && !lista) {
        f.etichetta->clear();
        return true;
    }
    QString descrizione, trovato;
    int r = 0;
    const QString chiave = QStringLiteral("UPPER(\"°\")");
    // Built once, on the first call, so chiave must stay a constant text: later calls would not
    // pick up a different value.
    static const std::vector<Colonna_lista_generica> kCodici{
        {.campo = QStringLiteral("CODICE"),
         .didascalia = QStringLiteral("Codice"),
         .larghezza = 80,
         .ordine = 1,
         .chiave = chiave},
        {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 230}};
    static const std::vector<Colonna_lista_generica> kGruppi{{.campo = QStringLiteral("CODICE"),
                                                              .didascalia = QStringLiteral("Codice"),
                                                              .larghezza = 150,
                                                              .ordine = 1,
                                                              .chiave = chiave},
                                                             {.campo = QStringLiteral("DESC"),
                                                              .didascalia = QStringLiteral("Descrizione"),
                                                              .larghezza = 230,
                                                              .ordine = 2,
                                                              .chiave = chiave}};
    Codice_cercato c{.codice = codice, .lista = lista};
    // The chosen columns are passed by pointer, which the static lifetime of both lists keeps
    // valid. Without this setting c.colonne keeps its default.
    if (m_imp.liste_codice_descrizione)
        c.colonne = f.tabella == Filtro_panel::Gruppo ? &kGruppi : &kCodici;
    switch (f.tabella) {
    case Filtro_panel::Status:
        // The forms of the generic lists name the list by the field.
        if (m_imp.codici_generici || m_imp.lista_fornitori == Impostazioni::Lista_fornitori::Generica)
            c.titolo = f.nome == QLatin1String("ED_CATEGORIA") ? QStringLiteral("Categoria") : QStringLiteral("Status");
        r = Cerca_status_articolo(c);
        break;
    case Filtro_panel::Tipo_prodotto:
        r = Cerca_tipo_prodotto(c);
        break;
    case Filtro_panel::Gruppo:
        r = Cerca_gruppo(c);
        break;
    case Filtro_panel::Classe:
        // The class search fills descrizione and trovato directly; the other three leave their
        // results in c, from which they are copied below.
        r = Cerca_classe(codice, descrizione, trovato, lista, nullptr);
        break;
    }
    if (f.tabella != Filtro_panel::Classe) {
        descrizione = c.descrizione;
        trovato = c.codice_trovato;
    }
    if (r > 0) {
        // The code is rewritten as the search returned it, which may differ from what was typed.
        f.edit->setText(trovato);
        f.etichetta->setText(descrizione.trimmed());
    } else if (lista) {
        // Left without a choice: the filter is dropped.
        f.edit->clear();
        f.etichetta->clear();
    }
    // Only after a list is the focus put back; on a plain field exit it must be free to move on.
    if (lista)
        f.edit->setFocus();
    return r > 0;
}

void Selezione_articoli::BTR_FILTROClick(const QString &nome)
{
    // The button goes straight to the list, even when the typed code exists, and the code typed so
    // far is passed along.
    for (const Filtro_panel &f : m_filtri)
        if (f.nome == nome)
            Cerca_filtro(f, true);
}

// Called for the first number with sottoconto false and for the second with true. m_mmcc and
// m_ssss hold the pair last accepted and serve to tell a real change from a mere passage through
// the fields.
void Selezione_articoli::Uscita_fornitore(bool sottoconto)
{
    using L = Impostazioni::Lista_fornitori;
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    if (m_imp.lista_fornitori == L::Generica) {
        // With the generic list the pair is examined only when the second edit is left, when both
        // numbers can be known.
        if (!sottoconto)
            return;
        // Two blank edits mean no supplier, which clears the kept pair without opening the list. A
        // typed 0 is not blank and goes on to the search.
        if (AE_MMCC->text().trimmed().isEmpty() && AE_SSSS->text().trimmed().isEmpty()) {
            m_mmcc = m_ssss = 0;
            LB_D_FORNITORE->clear();
            return;
        }
        Tabella &f = m_fornitori;
        f.Refresh();
        f.SetOrder(1);
        // The key is the two numbers joined, so the table must be in order 1, set just above.
        if (f.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
            m_mmcc = mmcc;
            m_ssss = ssss;
            LB_D_FORNITORE->setText(f.GetTrimString("RAG_SOC"));
        } else {
            BTR_FORNITOREClick();
        }
        return;
    }
    if (!sottoconto) {
        // Passing through an unchanged first number keeps the second. With 20 and 15 accepted,
        // leaving 20 again does nothing, while typing 21 stores 21 and 0 and clears the 15 and the
        // description.
        if (mmcc == m_mmcc && mmcc > 0)
            return;
        m_mmcc = mmcc;
        m_ssss = 0;
        AE_SSSS->clear();
        LB_D_FORNITORE->clear();
        return;
    }
    // In the accounts list two zeros are a way to remove the supplier, so they must be handled
    // before any search.
    if (m_imp.lista_fornitori == L::Codici_contabili && mmcc == 0 && ssss == 0) {
        m_mmcc = m_ssss = 0;
        LB_D_FORNITORE->clear();
        return;
    }
    // An unchanged pair is skipped only if both numbers are given or both are zero. After a new
    // first number 20 the kept pair is 20 and 0; leaving the second edit blank matches it, but
    // only one number is positive, so the search still runs.
    if (mmcc == m_mmcc && ssss == m_ssss && ((mmcc > 0) == (ssss > 0)))
        return;
    Conto_cercato c{.fornitor = &m_fornitori, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("F")};
    if (Trova_conto(c) > 0) {
        m_mmcc = mmcc;
        m_ssss = ssss;
        LB_D_FORNITORE->setText(c.nome.trimmed());
    } else {
        // The handler replaces both edits and the kept pair, whether or not a supplier is chosen.
        BTR_FORNITOREClick();
    }
}

// Opens the list that the settings name, starting from the typed numbers, and then treats the
// outcome alike for all lists: a choice fills edits, description and kept pair, anything else
// empties them.
void Selezione_articoli::BTR_FORNITOREClick()
{
    using L = Impostazioni::Lista_fornitori;
    Tabella &f = m_fornitori;
    const int mmcc_scritto = Stringa_in_intero(AE_MMCC->text()), ssss_scritto = Stringa_in_intero(AE_SSSS->text());
    // These stay 0 unless a list returns a choice, and that is how the common part below
    // recognizes a cancelled list.
    int mmcc = 0, ssss = 0;
    QString nome;
    switch (m_imp.lista_fornitori) {
    case L::Fornitori:
        if (const int r =
                Apri_lista_fornitori(f, QString(), mmcc_scritto, m_imp.fornitori_per_nome ? 2 : 1, ssss_scritto);
            r > 0) {
            // This list returns a record number, so the table is moved there before the supplier's
            // fields are read.
            f.Go(uint32_t(r));
            mmcc = f.GetInteger("MMCC");
            ssss = f.GetInteger("SSSS");
            nome = f.GetTrimString("RAG_SOC");
        }
        break;
    case L::Codici_contabili: {
        Codice_contabile_scelto s{
            .fornitor = &f, .mmcc = mmcc_scritto, .ssss = ssss_scritto, .tipo = QStringLiteral("F")};
        if (Apri_lista_codici_contabili(s) > 0) {
            // This list hands back the numbers and the name in s, so no record has to be read.
            mmcc = s.mmcc;
            ssss = s.ssss;
            nome = s.nome.trimmed();
        }
        break;
    }
    case L::Generica:
        f.Refresh();
        f.SetOrder(1);
        f.SetSoftSeek(true);
        // The soft seek opens the list at the typed supplier or the next one, or at the top when
        // the typed pair lies beyond the last.
        if (!f.Seek(Numero_con_spazi(mmcc_scritto, 4) + Numero_con_spazi(ssss_scritto, 4)) && f.Eof())
            f.GoTop();
        f.SetSoftSeek(false);
        if (Apri_lista(f, {.titolo = QStringLiteral("Fornitori"),
                           .colonne = Colonne_conti(QStringLiteral("Fornitore"), 230)}) &&
            !f.Eof()) {
            // The generic list leaves the table on the chosen record, from which the fields are
            // read directly.
            mmcc = f.GetInteger("MMCC");
            ssss = f.GetInteger("SSSS");
            nome = f.GetTrimString("RAG_SOC");
        }
        break;
    }
    // The suppliers list takes only a supplier with both numbers.
    const bool scelto = m_imp.lista_fornitori == L::Fornitori ? mmcc > 0 && ssss > 0 : mmcc > 0 || ssss > 0;
    // If a list returned 20 and 0, the suppliers list would reject the pair, while the two other
    // lists would accept it.
    if (scelto) {
        m_mmcc = mmcc;
        m_ssss = ssss;
        AE_MMCC->setText(Intero_o_vuoto(mmcc));
        AE_SSSS->setText(Intero_o_vuoto(ssss));
        LB_D_FORNITORE->setText(nome);
        AE_SSSS->setFocus();
    } else {
        // Leaving the list also drops a supplier accepted earlier, even where the settings keep it
        // across Azzera, and the focus returns to the first number for a new entry.
        m_mmcc = m_ssss = 0;
        AE_MMCC->clear();
        AE_SSSS->clear();
        LB_D_FORNITORE->clear();
        AE_MMCC->setFocus();
    }
}

} // namespace vorn
