/*
 * Checks the codes typed in a form's filter inputs and keeps the description labels beside them in
 * step. Inputs and labels are found by object name under m_form, and a label the form lacks is
 * passed over. A field being left enters through Uscita, which tries a silent Cerca and, on a
 * miss, opens the list through Lista. Cerca with a list uses the form's own table when
 * Liste_proprie was called and the field has one, else Cerca_filtro_conto. The flags are read at
 * the moment of each call, so they are set before the user starts leaving fields.
 */
#include "selezioni/selezione_conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/filtro_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace vorn {

// The match is exact and case-sensitive. The result points into a static table, so callers may
// keep it; ED_GRUPPO has no entry and gives null.
const Filtri_conti::Filtro *Filtri_conti::Cerca_filtro(const QString &campo)
{
    static const Filtro filtri[] = {{"ED_CODISO", "BTR_CODISO", "Ricerca il codice iso"},
                                    {"AE_COD_AGE", "BTR_AGENTE", "Ricerca l'agente"},
                                    {"ED_STATUS", "BTR_STATUS", "Ricerca lo status"},
                                    {"AE_COD_ZON", "BTR_ZONA", "Ricerca la zona"},
                                    {"ED_CATEGORIA", "BTR_CATEGORIA", "Ricerca la categoria"},
                                    {"AE_COD_REG", "BTR_REGIONE", "Ricerca la regione"},
                                    {"ED_PROV", "BTR_PROV", "Ricerca la provincia"},
                                    // The replacement codes: no description.
                                    {"ED_S_STATUS", "BTR_S_STATUS", "Ricerca lo status"},
                                    {"ED_S_CATEGORIA", "BTR_S_CATEGORIA", "Ricerca la categoria"},
                                    {"AE_S_ZONA", "BTR_S_ZONA", "Ricerca la zona"}};
    for (const Filtro &f : filtri)
        if (campo == QLatin1String(f.campo))
            return &f;
    return nullptr;
}

bool Filtri_conti::Uscita(QLineEdit *e, bool cambiato)
{
    const QString n = e->objectName();
    if (!Cerca_filtro(n))
        return false;
    // Agent, zone and region count as changed every time (not where an
    // inactive agent is warned: once, when typed).
    if (!cambiato && (!n.startsWith(u"AE_") || m_agenti_attivi || m_se_cambiati))
        return true;
    const QString v = e->text().trimmed();
    // A numeric code 0 counts as no code unless the form has its own lists: "0" in AE_COD_AGE is
    // cleared here, but with m_proprie set it goes on to Cerca.
    const bool vuoto = v.isEmpty() || (!m_proprie && n.startsWith(u"AE_") && Stringa_in_intero(v) == 0);
    if (vuoto) {
        e->clear();
        if (auto *d = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + n.mid(3)))
            d->clear();
    } else if (!Cerca(n, false)) {
        Lista(n);
    }
    return true;
}

namespace {

// The forms' own code lists: the table positioned on the typed code (a
// seek, a locate from the first record, or the record number), else on
// its first record; "" when none was chosen, else the chosen code.
struct Lista_propria_conti
{
    const char *campo, *tabella, *titolo;
    enum Posizione { Seek, Locate, Record } posizione;
    const char *codice; // the code column (none: the record number)
    std::vector<Colonna_lista_generica> colonne;
};

const Lista_propria_conti *Lista_propria(const QString &campo)
{
    const QString cerca = QStringLiteral("UPPER(\"°\")");
    auto c = [](const char *didascalia, const char *nome, int larghezza, int ordine = 0, const QString &chiave = {}) {
        return Colonna_lista_generica{QString::fromLatin1(nome), QString::fromUtf8(didascalia), larghezza, ordine,
                                      chiave};
    };
    using L = Lista_propria_conti;
    // Built once at the first call and constant afterwards, so the pointers returned stay valid.
    // Status and category read the same table, TIPOSTAT, under different titles.
    static const std::vector<L> liste = {
        {"ED_STATUS",
         "TIPOSTAT",
         "Status",
         L::Seek,
         "CODICE",
         {c("Codice", "CODICE", 60, 1, cerca), c("Descrizione", "DESC", 230)}},
        {"ED_CATEGORIA",
         "TIPOSTAT",
         "Categoria",
         L::Seek,
         "CODICE",
         {c("Codice", "CODICE", 60, 1, cerca), c("Descrizione", "DESC", 230)}},
        {"ED_PROV",
         "TAB_PRV",
         "Provincia",
         L::Seek,
         "PROV",
         {c("Prov.", "PROV", 60, 1, cerca), c("Città", "CITTA", 230)}},
        {"ED_CODISO",
         "TAB_ISO",
         "Codici ISO",
         L::Locate,
         "CODICE",
         {c("Codice", "CODICE", 50), c("Paese", "PAESE", 120)}},
        {"AE_COD_ZON", "ZONE", "Zone", L::Record, nullptr, {c("Descrizione", "DESCRIZ", 200)}},
        {"AE_COD_REG", "TAB_REG", "Regioni", L::Record, nullptr, {c("Descrizione", "REGIONE", 200)}},
        {"AE_COD_AGE", "AGENTI", "Agenti", L::Record, nullptr, {c("Agente", "NOMINATIVO", 300, 1, cerca)}},
    };
    for (const L &l : liste)
        if (campo == QLatin1String(l.campo))
            return &l;
    return nullptr;
}

// Gives an empty string when the table cannot be had, when the list is left without a choice and
// after a table error; Cerca then empties the code and its description.
QString Scegli_lista_propria(const Lista_propria_conti &l, const QString &digitato)
{
    Tabella_richiesta tr(nullptr, QString::fromLatin1(l.tabella));
    if (!tr)
        return {};
    Tabella &t = *tr.tabella();
    const QString codice = digitato.trimmed().toUpper();
    QString scelto;
    try {
        t.Refresh();
        bool trovato = false;
        if (l.posizione == Lista_propria_conti::Seek) {
            t.SetOrder(1);
            t.SetSoftSeek(true);
            trovato = !codice.isEmpty() && t.Seek(codice);
            t.SetSoftSeek(false);
        } else if (l.posizione == Lista_propria_conti::Locate) {
            t.GoTop();
            // A one-letter code is padded to two characters for the locate, "I" becoming "I "; the
            // trimmed comparison then accepts the record only if its whole code is the typed one.
            trovato = !codice.isEmpty() && t.Locate("CODICE", codice.leftJustified(2, u' ')) &&
                      t.GetTrimString("CODICE").toUpper() == codice;
        } else {
            if (QLatin1String(l.tabella) == QLatin1String("AGENTI"))
                t.SetOrder(1);
            const int n = Stringa_in_intero(codice);
            // Record numbers run from 1 to RecCount: with 12 records "12" is taken, while "0" and
            // "13" open the list on the first record.
            trovato = n > 0 && uint32_t(n) <= t.RecCount();
            if (trovato)
                t.Go(uint32_t(n));
        }
        if (!trovato || t.Eof())
            t.GoTop();
        // The choice is read from the record on which the list leaves the table; the Eof test
        // covers a table without records. With no code column the record number itself is the
        // code.
        if (Apri_lista(t, {.titolo = QString::fromUtf8(l.titolo), .colonne = l.colonne}) && !t.Eof())
            scelto = l.codice ? t.GetTrimString(l.codice).toUpper() : Intero_o_vuoto(t.RecNo());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    return scelto;
}

} // namespace

bool Filtri_conti::Cerca(const QString &campo, bool lista)
{
    QLineEdit *e = m_form->findChild<QLineEdit *>(campo);
    if (!e)
        return false;
    // The form's own list: the chosen code then looked up silently.
    if (const Lista_propria_conti *l = m_proprie && lista ? Lista_propria(campo) : nullptr) {
        e->setText(Scegli_lista_propria(*l, e->text()));
        // This second call fills in the description. With lista false it cannot enter this branch
        // again, so the recursion ends after one step.
        if (!e->text().isEmpty())
            return Cerca(campo, false);
        if (auto *desc = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + campo.mid(3)))
            desc->clear();
        return false;
    }
    Filtro_conto_cercato f{.campo = campo, .valore = e->text(), .lista = lista, .agenti_attivi = m_agenti_attivi};
    if (m_proprie && campo == u"ED_STATUS")
        f.titolo = QStringLiteral("Status");
    else if (m_proprie && campo == u"ED_CATEGORIA")
        f.titolo = QStringLiteral("Categoria");
    else if (m_proprie && campo == u"ED_PROV")
        f.titolo = QStringLiteral("Provincia");
    const bool trovato = Cerca_filtro_conto(f);
    // The code found replaces the typed text. A silent miss leaves that text in place, so that
    // Uscita can hand it on to the list.
    if (trovato)
        e->setText(f.codice);
    else if (lista)
        e->clear(); // the list left without a choice
    if (auto *desc = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + campo.mid(3)))
        desc->setText(trovato ? f.descrizione.trimmed() : QString());
    return trovato;
}

// The result of Cerca is ignored on purpose of the focus: it returns to the input whether or not a
// code was chosen.
void Filtri_conti::Lista(const QString &campo)
{
    Cerca(campo, true);
    if (QLineEdit *e = m_form->findChild<QLineEdit *>(campo))
        e->setFocus(Qt::OtherFocusReason);
}

} // namespace vorn
