/*
 * Keeps the two ends of a partner range in step with their form fields, and runs the single-code
 * partner filters beside them. A field's exit is routed by its object name: the text is compared
 * with the end held in memory, looked up when it differs, and passed to the selection list when
 * the lookup finds nothing. An accepted end goes through Metti, which writes memory and fields
 * together, so the next comparison is made against what was last accepted. The filters hold no
 * values of their own: their state is the text of the inputs and the description labels.
 */
#include "reports/selezione_conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <QLabel>
#include <QLineEdit>

namespace vorn {

Intervallo_conti::Intervallo_conti(QWidget *form, QString tabella, QString campo, QString plurale,
                                   std::function<bool()> per_nome)
    : m_form(form), m_tabella(std::move(tabella)), m_campo(std::move(campo)), m_plurale(std::move(plurale)),
      m_per_nome(std::move(per_nome))
{
}

// Apart from Lista, the callers use the result without testing it, so the form must already own
// the six edits under the expected names when a method here runs.
QLineEdit *Intervallo_conti::Campo(const QString &nome) const
{
    return m_form->findChild<QLineEdit *>(nome);
}

// The match is exact, and a table name other than CLIENTI gives the supplier type.
QString Intervallo_conti::Tipo_conto() const
{
    return m_tabella == u"CLIENTI" ? QStringLiteral("C") : QStringLiteral("F");
}

// Codes of zero are shown as blanks, so passing an empty Estremo clears the three fields of that
// end as well as the memory.
void Intervallo_conti::Metti(bool da, const Estremo &e)
{
    (da ? m_da : m_a) = e;
    const QString p = da ? QStringLiteral("DA") : QStringLiteral("A");
    Campo(QStringLiteral("AE_") + p + QStringLiteral("MMCC"))
        ->setText(e.mmcc > 0 ? QString::number(e.mmcc) : QString());
    Campo(QStringLiteral("AE_") + p + QStringLiteral("SSSS"))
        ->setText(e.ssss > 0 ? QString::number(e.ssss) : QString());
    Campo(QStringLiteral("ED_") + p + m_campo)->setText(e.nome);
}

// Index 1 runs by code and index 2 by name, so the first and last records of the chosen order are
// the widest range. If the first account by code is 10/1 and the last 20/35, the form shows 10/1
// to 20/35.
void Intervallo_conti::Estremi_tabella()
{
    const bool per_nome = m_per_nome();
    Tabella t(m_tabella), catalogo(QStringLiteral("TABM2"));
    auto estremo = [](Tabella &t) {
        return Estremo{int(t.GetLong("MMCC")), int(t.GetLong("SSSS")), t.RecNo(), t.GetTrimString("RAG_SOC").toUpper()};
    };
    // Both ends are cleared before the archive is opened, so a failed opening or an empty table
    // leaves a blank range and not the previous one.
    Metti(true, {});
    Metti(false, {});
    if (Apri_archivi(false, {&t}, {}, catalogo, true)) {
        try {
            t.SetOrder(per_nome ? 2 : 1);
            t.GoTop();
            if (!t.Eof()) {
                Metti(true, estremo(t));
                t.GoBottom();
                Metti(false, estremo(t));
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
        }
    }
    // This runs even after a failed opening, so the enabled fields match the order chosen in every
    // case.
    for (const char *n : {"AE_DAMMCC", "AE_DASSSS", "AE_AMMCC", "AE_ASSSS"})
        Campo(QString::fromLatin1(n))->setEnabled(!per_nome);
    for (const char *p : {"ED_DA", "ED_A"})
        Campo(QString::fromLatin1(p) + m_campo)->setEnabled(per_nome);
}

bool Intervallo_conti::Uscita(QLineEdit *e, bool cambiato)
{
    const QString n = e->objectName();
    // The range codes count as changed every time.
    if (n == u"AE_DAMMCC" || n == u"AE_AMMCC")
        Uscita_mastro(n == u"AE_DAMMCC");
    else if (n == u"AE_DASSSS" || n == u"AE_ASSSS")
        Uscita_sottoconto(n == u"AE_DASSSS");
    else if (n == QStringLiteral("ED_DA") + m_campo || n == QStringLiteral("ED_A") + m_campo) {
        // An unchanged name needs no lookup, but the field still belongs to the range and the
        // result stays true.
        if (cambiato)
            Uscita_nome(n.startsWith(u"ED_DA"));
    } else {
        return false;
    }
    return true;
}

// A new mmcc makes the rest of the end meaningless, so ssss, record and name are dropped: with
// 10/25 held, typing 11 leaves 11 and a blank ssss. Retyping 10 keeps the whole end. No lookup is
// made here, because the account is complete only once Uscita_sottoconto has the ssss.
void Intervallo_conti::Uscita_mastro(bool da)
{
    const Estremo &e = da ? m_da : m_a;
    const int mmcc = Stringa_in_intero(Campo(da ? QStringLiteral("AE_DAMMCC") : QStringLiteral("AE_AMMCC"))->text());
    if (mmcc > 0 && mmcc == e.mmcc)
        return;
    Estremo nuovo;
    nuovo.mmcc = mmcc;
    Metti(da, nuovo);
}

void Intervallo_conti::Uscita_sottoconto(bool da)
{
    const Estremo &e = da ? m_da : m_a;
    const int mmcc = Stringa_in_intero(Campo(da ? QStringLiteral("AE_DAMMCC") : QStringLiteral("AE_AMMCC"))->text());
    const int ssss = Stringa_in_intero(Campo(da ? QStringLiteral("AE_DASSSS") : QStringLiteral("AE_ASSSS"))->text());
    // An unchanged end is accepted only when both codes are present or both are missing. After
    // Uscita_mastro has stored 10/0, the fields still equal the end, but just one code is
    // positive, so the lookup goes ahead. A wholly blank end that was already blank passes without
    // opening the list.
    if ((mmcc > 0) == (ssss > 0) && mmcc == e.mmcc && ssss == e.ssss)
        return;
    Conto_cercato conto{.mmcc = mmcc, .ssss = ssss, .tipo = Tipo_conto()};
    const int record = Trova_conto(conto);
    if (record <= 0) {
        Lista(da);
        return;
    }
    const Estremo trovato{mmcc, ssss, uint32_t(record), conto.nome.trimmed().toUpper()};
    Metti(da, trovato);
    // Setting the lower end pulls the upper one onto the same account: entering 10/5 gives 10/5 to
    // 10/5 until the upper end is changed. The upper end must therefore be entered second.
    if (da)
        Metti(false, trovato);
}

void Intervallo_conti::Uscita_nome(bool da)
{
    const Estremo &e = da ? m_da : m_a;
    const QString nome =
        Campo((da ? QStringLiteral("ED_DA") : QStringLiteral("ED_A")) + m_campo)->text().trimmed().toUpper();
    // A blank name does not count as unchanged, so leaving the field empty leads to the list.
    if (!nome.isEmpty() && nome == e.nome)
        return;
    int record = 0, mmcc = 0, ssss = 0;
    Tabella t(m_tabella), catalogo(QStringLiteral("TABM2"));
    if (!nome.isEmpty() && Apri_archivi(false, {&t}, {}, catalogo, true)) {
        try {
            record = Trova_ragione_sociale(t, nome, mmcc, ssss);
        } catch (const TableError &x) {
            // After a table error the method stops here, leaving the end as it was and not opening
            // the list.
            Errore_tabella(t, x);
            return;
        }
    }
    if (record <= 0) {
        Lista(da);
        return;
    }
    // The end keeps the name as typed, in upper case, so the next exit with the same text matches
    // and skips the search.
    const Estremo trovato{mmcc, ssss, uint32_t(record), nome};
    Metti(da, trovato);
    if (da)
        Metti(false, trovato);
}

// Opens the list on the end currently held, not on the text just typed. Without a pick the end in
// memory stays as it was.
void Intervallo_conti::Lista(bool da)
{
    const Estremo &e = da ? m_da : m_a;
    const bool per_nome = m_per_nome();
    Codice_contabile_scelto scelta{.ricerca = per_nome ? e.nome : QString(),
                                   .mmcc = e.mmcc,
                                   .ssss = e.ssss,
                                   .nome = e.nome,
                                   .ordine = per_nome ? 2 : 1,
                                   .tipo = Tipo_conto(),
                                   .titolo = m_plurale,
                                   .ordine_mancato = 0};
    const int record = Apri_lista_codici_contabili(scelta);
    if (record > 0) {
        const Estremo scelto{scelta.mmcc, scelta.ssss, uint32_t(record), scelta.nome.trimmed().toUpper()};
        Metti(da, scelto);
        if (da)
            Metti(false, scelto);
    }
    const QString p = da ? QStringLiteral("DA") : QStringLiteral("A");
    // By code, the focus goes to ssss after a pick and otherwise back to mmcc, where entry of an
    // account starts. By name there is one field to return to.
    QString fuoco = QStringLiteral("AE_") + p + QStringLiteral("MMCC");
    if (per_nome)
        fuoco = QStringLiteral("ED_") + p + m_campo;
    else if (record > 0)
        fuoco = QStringLiteral("AE_") + p + QStringLiteral("SSSS");
    if (QLineEdit *f = Campo(fuoco))
        f->setFocus(Qt::OtherFocusReason);
}

// The table is static, so the returned pointer stays valid for the whole run and a caller may keep
// it.
const Filtri_conti::Filtro *Filtri_conti::Cerca_filtro(const QString &campo)
{
    static const Filtro filtri[] = {{"ED_CODISO", "BTR_CODISO", "Ricerca il codice iso"},
                                    {"AE_COD_AGE", "BTR_AGENTE", "Ricerca l'agente"},
                                    {"ED_STATUS", "BTR_STATUS", "Ricerca lo status"},
                                    {"AE_COD_ZON", "BTR_ZONA", "Ricerca la zona"},
                                    {"ED_CATEGORIA", "BTR_CATEGORIA", "Ricerca la categoria"},
                                    {"AE_COD_REG", "BTR_REGIONE", "Ricerca la regione"},
                                    {"ED_PROV", "BTR_PROV", "Ricerca la provincia"}};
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
    // Agent, zone and region count as changed every time.
    if (!cambiato && !n.startsWith(u"AE_"))
        return true;
    const QString v = e->text().trimmed();
    // In the AE_ fields a number of zero means no filter, so typing 0 in AE_COD_ZON clears the
    // field and its label. In an ED_ field a 0 is still looked up as a code.
    const bool vuoto = v.isEmpty() || (n.startsWith(u"AE_") && Stringa_in_intero(v) == 0);
    if (vuoto) {
        e->clear();
        // The label's name is built from the input's by dropping its three-character prefix:
        // ED_PROV leads to LB_D_PROV.
        if (auto *d = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + n.mid(3)))
            d->clear();
    } else if (!Cerca(n, false)) {
        Lista(n);
    }
    return true;
}

// Each search returns a record number, and a positive one means found. The code is then rewritten
// from what the search returned, so the field shows the stored form. When nothing is found the
// typed code stays and only the description is cleared.
bool Filtri_conti::Cerca(const QString &campo, bool lista)
{
    QLineEdit *e = m_form->findChild<QLineEdit *>(campo);
    auto *desc = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + campo.mid(3));
    if (!e)
        return false;
    const QString valore = e->text().trimmed().toUpper();
    QString codice, descrizione;
    int record = 0;
    if (campo == u"ED_CODISO") {
        record = Cerca_codice_iso(valore, descrizione, codice, lista, nullptr);
    } else if (campo == u"ED_STATUS" || campo == u"ED_CATEGORIA") {
        record = Cerca_status_clifor(valore, descrizione, codice, lista, nullptr);
    } else if (campo == u"ED_PROV") {
        Codice_cercato provincia{.codice = valore, .lista = lista};
        record = Cerca_provincia(provincia);
        descrizione = provincia.descrizione;
        codice = provincia.codice_trovato;
    } else {
        const int numero = Stringa_in_intero(valore);
        int trovato = 0;
        if (campo == u"AE_COD_ZON") {
            record = Cerca_zona(numero, descrizione, trovato, lista, nullptr);
        } else if (campo == u"AE_COD_REG") {
            record = Cerca_regione(numero, descrizione, trovato, lista, nullptr);
        } else {
            Agente_cercato agente{.numero = numero, .lista = lista};
            // The result of the agent search serves both as the sign of success and as the code
            // put in the field.
            trovato = record = Cerca_agente(agente);
            descrizione = agente.nome;
        }
        codice = trovato > 0 ? QString::number(trovato) : QString();
    }
    if (record > 0) {
        e->setText(codice);
        if (desc)
            desc->setText(descrizione.trimmed());
    } else if (desc) {
        desc->clear();
    }
    return record > 0;
}

void Filtri_conti::Lista(const QString &campo)
{
    Cerca(campo, true);
    if (QLineEdit *e = m_form->findChild<QLineEdit *>(campo))
        e->setFocus(Qt::OtherFocusReason);
}

} // namespace vorn
