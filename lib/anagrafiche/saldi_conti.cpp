/*
 * Computes debit, credit and balance of an account from the PIAPRO rows of the working year, plus
 * the net balance carried from the previous year's own PIAPRO. Progressivi_conto does the summing
 * and Dare_avere_conto joins the two years. Saldo_conto_contabile opens the tables for a single
 * balance, whereas Saldi_conti_anno keeps them open and remembers each balance, so Apri has to
 * come before Saldo.
 */
#include "lib/anagrafiche/saldi_conti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "platform/table/table_error.h"

#include <memory>

namespace vorn {

namespace {

// Closing amounts are added when the caller asks for them or the row has CEFF 1; semplice
// overrides both and leaves them out.
void importiRiga(const Tabella &t, bool chiusura, bool semplice, double &dare, double &avere)
{
    dare = t.GetDouble("PC_DARE");
    avere = t.GetDouble("PC_AVERE");
    if (!semplice && (chiusura || t.GetInteger("CEFF") == 1)) {
        dare += t.GetDouble("CH_DARE");
        avere += t.GetDouble("CH_AVERE");
    }
}

bool stessoConto(const Tabella &t, int mmcc, int ssss)
{
    return !t.Eof() && t.GetInteger("PC_MMCC") == mmcc && t.GetInteger("PC_SSSS") == ssss;
}

} // namespace

bool Progressivi_conto(Tabella &piapro, Progressivi_richiesti &r)
{
    const int mmcc = r.mmcc, ssss = r.ssss, anno = r.anno;
    const bool chiusura = r.chiusura, semplice = r.semplice;
    // References into the request: zeroing them here clears the caller's amounts even when the
    // table is closed and nothing is read.
    double &dare = r.dare, &avere = r.avere;
    dare = avere = 0;
    if (!piapro.IsOpen())
        return false;
    double tot_dare = 0, tot_avere = 0;
    piapro.Refresh();
    piapro.SetOrder(1);
    // Each number is right-aligned on 4 characters to match the index, so 12 and 345 give "  12
    // 345".
    const QString conto = QStringLiteral("%1%2").arg(mmcc, 4).arg(ssss, 4);
    double d = 0, a = 0;
    if (!r.tutti_gli_anni) {
        const bool soft = piapro.SoftSeek();
        piapro.SetSoftSeek(false);
        piapro.Seek(conto + QStringLiteral("%1").arg(anno, 4));
        piapro.SetSoftSeek(soft);
        for (; stessoConto(piapro, mmcc, ssss) && piapro.GetInteger("ANNO") == anno; piapro.Skip(1)) {
            importiRiga(piapro, chiusura, semplice, d, a);
            dare = Arrotonda(2, dare + d);
            avere = Arrotonda(2, avere + a);
        }
    } else {
        const bool soft = piapro.SoftSeek();
        // The key stops before the year, so the soft seek lands on the account's first row, or on
        // a following account, which stessoConto rejects. The caller's soft seek setting is put
        // back at once.
        piapro.SetSoftSeek(true);
        piapro.Seek(conto);
        piapro.SetSoftSeek(soft);
        for (; stessoConto(piapro, mmcc, ssss); piapro.Skip(1)) {
            importiRiga(piapro, chiusura, semplice, d, a);
            // Rounding at each step keeps binary residue from building up, which the comparisons
            // with 0 below would take for an amount.
            tot_dare = Arrotonda(2, tot_dare + d);
            tot_avere = Arrotonda(2, tot_avere + a);
            if (piapro.GetInteger("ANNO") == anno) {
                dare = Arrotonda(2, dare + d);
                avere = Arrotonda(2, avere + a);
            }
        }
        if (r.totali) {
            dare = tot_dare;
            avere = tot_avere;
        }
    }
    // Leaves the difference on the larger side: 150 debit and 100 credit become 50 and 0.
    if (r.netto) {
        if (dare > avere) {
            dare = Arrotonda(2, dare - avere);
            avere = 0;
        } else if (avere > dare) {
            avere = Arrotonda(2, avere - dare);
            dare = 0;
        } else {
            dare = avere = 0;
        }
    }
    // Across all years the totals decide, so an account idle in the working year can still return
    // true. For a single year the test follows the netting, so 100 against 100 with netto returns
    // false.
    return r.tutti_gli_anni ? (tot_dare != 0 || tot_avere != 0) : (dare != 0 || avere != 0);
}

// Finds the folder of the year before anno and opens its PIAPRO and DITTA. A false result can come
// after propre was opened, so the caller must go by the result and not by whether the table is
// open.
bool Apri_anno_precedente(int anno, Tabella *areedit, Tabella &propre, Tabella &dittapre)
{
    if (anno <= 0)
        return false;
    QString cartella;
    Area_anno(anno - 1, cartella, areedit, false);
    if (cartella.isEmpty())
        return false;
    const QString cartella_piapro = Cerca_file_percorso(QStringLiteral("PIAPRO.DBF"), cartella);
    const QString cartella_ditta = Cerca_file_percorso(QStringLiteral("DITTA.DBF"), cartella);
    if (cartella_piapro.isEmpty() || cartella_ditta.isEmpty() ||
        !Apri_file_tabella(propre, false, QStringLiteral("PIAPRO.DBF"), QStringLiteral("PIAPRO.NTX"), cartella_piapro,
                           false) ||
        !Apri_file_tabella(dittapre, false, QStringLiteral("DITTA.DBF"), QString(), cartella_ditta, false))
        return false;
    try {
        dittapre.GoTop();
        // The folder counts only if its own DITTA declares the year before: for anno 2024,
        // DI_ANNOLAV must be 2023.
        return !dittapre.Eof() && dittapre.GetInteger("DI_ANNOLAV") + 1 == anno;
    } catch (const TableError &) {
        // An unreadable previous year only leaves it out.
        return false;
    }
}

// The previous year enters as one net side: 50 debit carried over, with 100 debit and 30 credit in
// the year, gives 150 and 30.
void Dare_avere_conto(Tabella &piapro, Tabella *propre, Progressivi_richiesti &r)
{
    Progressivi_richiesti anno{.mmcc = r.mmcc, .ssss = r.ssss, .anno = r.anno};
    Progressivi_conto(piapro, anno);
    Progressivi_richiesti precedente{
        .mmcc = r.mmcc, .ssss = r.ssss, .anno = r.anno - 1, .chiusura = true, .netto = true};
    if (propre)
        Progressivi_conto(*propre, precedente);
    r.dare = Arrotonda(2, anno.dare + precedente.dare);
    r.avere = Arrotonda(2, anno.avere + precedente.avere);
}

// Positive for a debit balance, negative for a credit one. A saldo of 0 also results from invalid
// numbers or tables that did not open, and the caller cannot tell these apart.
void Saldo_conto_contabile(int mmcc, int ssss, int anno, bool anno_precedente, double &saldo)
{
    saldo = 0;
    if (mmcc <= 0 || ssss <= 0 || anno <= 0)
        return;
    std::unique_ptr<Tabella> piapro, areedit, propre, dittapre;
    if (!Crea_tabella_dinamica(piapro, QStringLiteral("PIAPRO")) ||
        !Crea_tabella_dinamica(areedit, QStringLiteral("AREEDIT")) ||
        !Crea_tabella_dinamica(propre, QStringLiteral("PROPRE")) ||
        !Crea_tabella_dinamica(dittapre, QStringLiteral("DITTAPRE")))
        return;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {areedit.get(), piapro.get()}, {}, catalogo, true))
        return;
    const bool precedente = anno_precedente && Apri_anno_precedente(anno, areedit.get(), *propre, *dittapre);
    Progressivi_richiesti conto{.mmcc = mmcc, .ssss = ssss, .anno = anno};
    Dare_avere_conto(*piapro, precedente ? propre.get() : nullptr, conto);
    saldo = Arrotonda(2, conto.dare - conto.avere);
}

Saldi_conti_anno::Saldi_conti_anno()
    : m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_piapro(std::make_unique<Tabella>(QStringLiteral("PIAPRO"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))),
      m_propre(std::make_unique<Tabella>(QStringLiteral("PROPRE"))),
      m_dittapre(std::make_unique<Tabella>(QStringLiteral("DITTAPRE")))
{
}

// Defined where Tabella is a complete type, as the unique_ptr members need in order to delete
// their tables.
Saldi_conti_anno::~Saldi_conti_anno() = default;

bool Saldi_conti_anno::Apri(Tabella &ditta)
{
    if (!Apri_archivi(false, {m_piapro.get(), m_areedit.get()}, {}, *m_catalogo, true))
        return false;
    m_piapro->Imposta_modo_veloce(true);
    ditta.GoTop();
    // An empty DITTA gives year 0, with which Saldo reads no table.
    m_anno = ditta.Eof() ? 0 : int(ditta.GetLong("DI_ANNOLAV"));
    m_precedente = m_anno > 0 && Apri_anno_precedente(m_anno, m_areedit.get(), *m_propre, *m_dittapre);
    // These two served only to find and check the previous year; balances need just the two PIAPRO
    // tables.
    m_dittapre->Close();
    m_areedit->Close();
    // The year check can fail with this table already open; closing it keeps Rileggi from
    // refreshing a table that is not used.
    if (!m_precedente)
        m_propre->Close();
    return true;
}

// Balances already computed are served from memory, so changes in the tables show only after this
// call.
void Saldi_conti_anno::Rileggi()
{
    m_saldi.clear();
    for (Tabella *t : {m_piapro.get(), m_propre.get()})
        if (t->IsOpen())
            t->Refresh();
}

// The first request for an account walks its rows and stores the result, zero included; later ones
// return the stored value.
double Saldi_conti_anno::Saldo(int mmcc, int ssss)
{
    const auto chiave = std::pair{mmcc, ssss};
    if (auto i = m_saldi.find(chiave); i != m_saldi.end())
        return i->second;
    Progressivi_richiesti r{.mmcc = mmcc, .ssss = ssss, .anno = m_anno};
    if (m_anno > 0 && m_piapro->IsOpen())
        Dare_avere_conto(*m_piapro, m_precedente ? m_propre.get() : nullptr, r);
    const double saldo = Arrotonda(2, r.dare - r.avere);
    m_saldi.emplace(chiave, saldo);
    return saldo;
}

} // namespace vorn
