/*
 * Builds the article filter fields on a page and keeps them in step with their code tables. One
 * table of descriptions drives the nine code fields, and the resulting m_voci entries serve
 * lookups, clearing and the print line alike. The form passes each field it leaves to Uscita,
 * which tries a silent lookup and falls back to the list; the buttons go straight to the list.
 * Valori and Intestazione then read whatever the fields hold at that moment.
 */
#include "statistics/comune/filtri_articoli_statistica.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

namespace vorn {

// riga and etichetta are called only during construction and are not kept. The click handlers hold
// this, with pagina as their context, so the object must stay at its address for as long as the
// page's buttons can be clicked.
Filtri_articoli_statistica::Filtri_articoli_statistica(QWidget *pagina, Tabelle_filtri_articoli tabelle,
                                                       const Riga &riga, const Etichetta &etichetta)
    : m_tabelle(tabelle)
{
    const QFontMetrics fm(pagina->font());
    // Room for n capital W's, a wide letter, plus 12 pixels for the frame and margins.
    auto largo = [&fm](QLineEdit *e, int n) { e->setFixedWidth(fm.horizontalAdvance(QString(n, u'W')) + 12); };
    ED_ARTICOLO = new ui::CodeEdit(pagina, QStringLiteral("ED_ARTICOLO"), 20);
    largo(ED_ARTICOLO, 20);
    BTR_ARTICOLO = new ui::LookupButton(pagina, QStringLiteral("BTR_ARTICOLO"));
    BTR_ARTICOLO->setToolTip(QStringLiteral("Ricerca il codice"));
    BTR_ARTICOLO->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_ARTICOLO, &QToolButton::clicked, pagina, [this] { BTR_ARTICOLOClick(); });

    struct Campo
    {
        const char *nome;
        Codici tabella;
        const char *tipo, *titolo, *suggerimento, *prefisso;
        int lunghezza;
    };
    // The order is a contract: the named members below, the pairs on each row and the order table
    // in Intestazione all use these positions. Category is 0, the other plain codes are 1 to 3 and
    // the statuses are 4 to 8.
    static const Campo campi[] = {
        {"ACATEGORIA", Codici::Status, "T", "Categoria", "Ricerca la categoria", "Cat.Art. : ", 5},
        {"TIPO_PROD", Codici::Tipo_prodotto, "", "Tipo prodotto", "Ricerca il tipo prodotto", "T.Prod. : ", 5},
        {"AGRUPPO", Codici::Gruppo, "", "Gruppo", "Ricerca il gruppo merceologico", "Gruppo Art. : ", 10},
        {"CLASSE", Codici::Classe, "", "Classe", "Ricerca la classe", "Classe : ", 10},
        {"ARTSTATUS", Codici::Status, "S", "Status", "Ricerca lo status articolo", "St.Art. : ", 5},
        {"ARTSTATUSA", Codici::Status, "A", "Status A", "Ricerca lo status", "St.A : ", 5},
        {"ARTSTATUSB", Codici::Status, "B", "Status B", "Ricerca lo status", "St.B : ", 5},
        {"ARTSTATUSC", Codici::Status, "C", "Status C", "Ricerca lo status", "St.C : ", 5},
        {"ARTSTATUSD", Codici::Status, "D", "Status D", "Ricerca lo status", "St.D : ", 5},
    };
    m_voci.reserve(std::size(campi));
    for (const Campo &c : campi) {
        const QString n = QString::fromLatin1(c.nome);
        auto *e = new ui::CodeEdit(pagina, QStringLiteral("ED_") + n, c.lunghezza);
        largo(e, c.lunghezza);
        auto *b = new ui::LookupButton(pagina, QStringLiteral("BTR_") + n);
        b->setToolTip(QString::fromUtf8(c.suggerimento));
        // A click leaves the focus where it was, and Tab passes over the button.
        b->setFocusPolicy(Qt::NoFocus);
        const QString edit = e->objectName();
        // The handler keeps the field's name and finds the entry at click time, so it also sees a
        // kind changed later by Stati_senza_tipo.
        QObject::connect(b, &QToolButton::clicked, pagina, [this, edit] { BTR_CODICEClick(edit); });
        ui::DescLabel *l = etichetta(qPrintable(QStringLiteral("LB_D_") + n));
        l->setMinimumWidth(160);
        m_voci.push_back({edit, c.tabella, QString::fromLatin1(c.tipo), QString::fromUtf8(c.prefisso), e, l, b});
    }
    ED_ACATEGORIA = m_voci[0].edit;
    ED_TIPO_PROD = m_voci[1].edit;
    ED_AGRUPPO = m_voci[2].edit;
    ED_CLASSE = m_voci[3].edit;
    for (size_t i = 0; i < 5; ++i)
        ED_ARTSTATUS[i] = m_voci[4 + i].edit;

    // The section's heading, on every page of these filters (the yearly
    // comparison by article names it so).
    riga(QStringLiteral("selezione articoli"), {});
    // Two fields a row, the code beside the category.
    auto titolo = [pagina](const Campo &c) {
        auto *t = new QLabel(QString::fromUtf8(c.titolo), pagina);
        t->setContentsMargins(12, 0, 0, 0);
        return t;
    };
    riga(QStringLiteral("Articolo"),
         {ED_ARTICOLO, BTR_ARTICOLO, titolo(campi[0]), m_voci[0].edit, m_voci[0].pulsante, m_voci[0].etichetta});
    // Entry 0 already sits beside the article code, so the pairs start at 1: 1 with 2, 3 with 4, 5
    // with 6, 7 with 8. An even number of entries would leave the last one alone on its row.
    for (size_t i = 1; i < m_voci.size(); i += 2) {
        const Voce &a = m_voci[i];
        if (i + 1 < m_voci.size()) {
            const Voce &b = m_voci[i + 1];
            riga(QString::fromUtf8(campi[i].titolo),
                 {a.edit, a.pulsante, a.etichetta, titolo(campi[i + 1]), b.edit, b.pulsante, b.etichetta});
        } else {
            riga(QString::fromUtf8(campi[i].titolo), {a.edit, a.pulsante, a.etichetta});
        }
    }
}

std::vector<QWidget *> Filtri_articoli_statistica::Campi() const
{
    std::vector<QWidget *> c{ED_ARTICOLO};
    for (const Voce &v : m_voci)
        c.push_back(v.edit);
    return c;
}

void Filtri_articoli_statistica::Azzera()
{
    ED_ARTICOLO->clear();
    for (const Voce &v : m_voci) {
        v.edit->clear();
        v.etichetta->clear();
    }
}

// The pointer leads into m_voci, which keeps its size after construction. ED_ARTICOLO has no entry
// there, so its name gives nullptr, as an unknown name does.
const Filtri_articoli_statistica::Voce *Filtri_articoli_statistica::Voce_di(const QString &edit) const
{
    for (const Voce &v : m_voci)
        if (v.nome == edit)
            return &v;
    return nullptr;
}

ui::DescLabel *Filtri_articoli_statistica::Etichetta_campo(const QString &edit) const
{
    const Voce *v = Voce_di(edit);
    return v ? v->etichetta : nullptr;
}

ui::LookupButton *Filtri_articoli_statistica::Pulsante_campo(const QString &edit) const
{
    const Voce *v = Voce_di(edit);
    return v ? v->pulsante : nullptr;
}

// Looks the field's code up in the table of its kind; lista asks for the list instead of a silent
// search. A hit rewrites the code in upper case and sets the description. A silent miss changes
// nothing, so the typed code is still there when the caller tries again with the list, whereas
// leaving the list without a choice empties both.
bool Filtri_articoli_statistica::Cerca(const Voce &v, bool lista)
{
    const QString codice = v.edit->text().trimmed();
    QString descrizione, trovato;
    int r = 0;
    switch (v.tabella) {
    case Codici::Status: {
        // The category comes through here as well: it is a status code of kind "T".
        Codice_cercato k{.codice = codice, .lista = lista, .tabella = m_tabelle.tipostma, .tipo = v.tipo};
        r = Cerca_status_articolo(k);
        descrizione = k.descrizione;
        trovato = k.codice_trovato;
        break;
    }
    case Codici::Tipo_prodotto:
        r = Cerca_tipo_prodotto(codice, descrizione, trovato, lista, m_tabelle.tipoprod, false);
        break;
    case Codici::Gruppo:
        r = Cerca_gruppo(codice, descrizione, trovato, lista, m_tabelle.gruppi, 1);
        break;
    case Codici::Classe:
        r = Cerca_classe(codice, descrizione, trovato, lista, m_tabelle.classi);
        break;
    }
    if (r > 0) {
        v.edit->setText(trovato.trimmed().toUpper());
        v.etichetta->setText(descrizione.trimmed());
    } else if (lista) {
        v.edit->clear();
        v.etichetta->clear();
    }
    if (lista)
        v.edit->setFocus();
    return r > 0;
}

void Filtri_articoli_statistica::BTR_CODICEClick(const QString &edit)
{
    if (const Voce *v = Voce_di(edit))
        Cerca(*v, true);
}

void Filtri_articoli_statistica::BTR_ARTICOLOClick()
{
    Lista_articolo(ED_ARTICOLO);
}

void Filtri_articoli_statistica::Lista_articolo(QLineEdit *e)
{
    Tabella &a = *m_tabelle.articoli;
    const int r = Apri_lista_articoli(a, {.codice = e->text().trimmed(), .ordine = 1, .mostra_sempre = true});
    if (r != 0) {
        // The sign of the result is dropped to get the record to go to: both 125 and -125 lead to
        // record 125. Only 0 means that nothing was chosen.
        a.Go(uint32_t(r < 0 ? -r : r));
        e->setText(a.GetTrimString("CODICE").toUpper());
    } else {
        e->clear();
    }
    e->setFocus();
}

// This changes the stored entries, so it holds for all later lookups by this object. The category
// loses its "T" too.
void Filtri_articoli_statistica::Stati_senza_tipo()
{
    for (Voce &v : m_voci)
        if (v.tabella == Codici::Status)
            v.tipo.clear();
}

void Filtri_articoli_statistica::Uscita_articolo(QLineEdit *e, bool cambiato)
{
    if (!cambiato)
        return;
    // In the extended mode an emptied field opens the list just as an unknown code does, and a
    // code that is found is replaced by the article's own.
    if (m_estesa) {
        Articolo_cercato c{.testo = e->text().trimmed(), .articoli = m_tabelle.articoli, .ripristina = true};
        if (!c.testo.isEmpty() && Trova_articolo(c) > 0)
            e->setText(c.codice.trimmed().toUpper());
        else
            Lista_articolo(e);
        return;
    }
    // In the plain mode an empty field is a valid state, meaning no article chosen, and must not
    // open the list.
    if (e->text().trimmed().isEmpty())
        return;
    // Any of the article's codes; the text stays as typed.
    Articolo_cercato c{.testo = e->text().trimmed(), .articoli = m_tabelle.articoli, .ripristina = true};
    if (Trova_articolo(c) <= 0)
        Lista_articolo(e);
}

// The answer says whether the widget belongs to the panel, not whether its code is valid: it is
// true for an unchanged field and for a list left without a choice.
bool Filtri_articoli_statistica::Uscita(QWidget *w, bool cambiato)
{
    if (w == ED_ARTICOLO) {
        Uscita_articolo(ED_ARTICOLO, cambiato);
        return true;
    }
    for (const Voce &v : m_voci)
        if (v.edit == w) {
            if (!cambiato)
                return true;
            // An emptied code has to take its old description with it, or the label would go on
            // describing a code that is gone.
            if (v.edit->text().trimmed().isEmpty()) {
                v.etichetta->clear();
                return true;
            }
            // The order matters: the list opens only after the silent search has failed, so a
            // known code never interrupts typing.
            if (!Cerca(v, false))
                Cerca(v, true);
            return true;
        }
    return false;
}

// Codes are trimmed and put in upper case here because a code typed in lower case may not have
// been rewritten by a lookup. Status 0 is ED_ARTSTATUS, 1 to 4 are A to D.
Filtri_articoli_fatturati Filtri_articoli_statistica::Valori() const
{
    auto t = [](const QLineEdit *e) { return e->text().trimmed().toUpper(); };
    Filtri_articoli_fatturati f;
    f.articolo = t(ED_ARTICOLO);
    f.categoria = t(ED_ACATEGORIA);
    f.tipo_prod = t(ED_TIPO_PROD);
    f.gruppo = t(ED_AGRUPPO);
    f.classe = t(ED_CLASSE);
    for (size_t i = 0; i < 5; ++i)
        f.status[i] = t(ED_ARTSTATUS[i]);
    return f;
}

// Category AB described as Bulloni gives "Cat.Art. : AB/Bulloni" and two spaces; empty fields add
// nothing. The article code is not part of the line, since it has no entry in m_voci.
QString Filtri_articoli_statistica::Intestazione(bool stati, bool codici) const
{
    // The statuses first, then category, product type, group and class.
    static const size_t ordine[] = {4, 5, 6, 7, 8, 0, 1, 2, 3};
    QString t;
    for (size_t i : ordine) {
        if ((i >= 4 && !stati) || (i < 4 && !codici))
            continue;
        const Voce &v = m_voci[i];
        if (!v.edit->text().trimmed().isEmpty())
            t += v.prefisso + v.edit->text().trimmed() + u'/' + v.etichetta->text().trimmed() + QStringLiteral("  ");
    }
    return t;
}

} // namespace vorn
