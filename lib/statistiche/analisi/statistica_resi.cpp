/*
 * Sums returned goods and invoiced sales of a period under up to four grouping levels chosen by
 * the user. The returns pass comes first: it fills the rows and the lists of defects and causes
 * met. The invoice pass then gathers sales by level keys, with placeholders where an invoice has
 * no defect or cause, and a last step distributes them over the rows. Valori_resi turns the
 * current document, customer and article into level values for both passes. The state object
 * carries the sums, lists and totals until they are written to the work table.
 */
#include "lib/statistiche/analisi/statistica_resi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/righe_fattura.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QHash>

namespace vorn {

namespace calcolo_resi {

// The attributes' items stand at consecutive choice numbers.
static_assert(int(Scelta_resi::Categoria_cliente) - int(Scelta_resi::Regione) == int(Attributo_cliente::Categoria));
// Cliente and Articolo get an attribute by subtracting the first choice of its group, so an item
// added to one enum alone would shift the ones after it. The asserts compare the distance from the
// first item to the last.
static_assert(int(Scelta_resi::Classe_prodotto) - int(Scelta_resi::Tipo_prodotto) == int(Attributo_articolo::Classe));

// In this form text order is date order, so the result serves both as seek key and in the range
// tests. An invalid date gives an empty string, which sorts before every real day.
QString Giorno(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// The values of the chosen levels, computed side by side.
class Valori_resi
{
public:
    // The tables and the request are held by reference and must outlive the object. At most four
    // levels fit. Each filling method writes only the levels of its own group, so the values are
    // complete for a line only after the document, customer and article parts have all been set.
    Valori_resi(const Tabelle_resi &t, const Richiesta_resi &r, int livelli) : m_t(t), m_r(r), m_n(livelli) {}

    // Choices 1 to 4 of a return line (defect and cause keys kept for the
    // lists) or of an invoice (placeholders, its own series and carrier).
    void Documento(const QString &tipodif, const QString &tipocau, const QString &sigla, int codvet, bool fattura)
    {
        // The two keys stay empty when defect or cause is not among the chosen levels.
        m_difetto.clear();
        m_causa.clear();
        for (int j = 0; j < m_n; ++j) {
            Valore_livello &v = m_valori[size_t(j)];
            switch (Scelta_resi(m_r.scelte[size_t(j)])) {
            case Scelta_resi::Difetto:
                v = fattura
                        ? Segnaposto(Segnaposto_difetto())
                        : Valore_o_mancante(
                              Testo_codificato(m_t.residif, tipodif, 5, "CODICE", "DIFETTO").left(Larghezza_livello));
                // The key is taken after the text has been cut or replaced by the missing value,
                // so the list of defects holds the same key as the rows.
                m_difetto = v.chiave;
                break;
            case Scelta_resi::Causa:
                v = fattura ? Segnaposto(Segnaposto_causa())
                            : Valore_o_mancante(
                                  Testo_codificato(m_t.resicau, tipocau, 5, "CODICE", "CAUSA").left(Larghezza_livello));
                m_causa = v.chiave;
                break;
            case Scelta_resi::Sigla:
                v = sigla.isEmpty() ? Valore_livello::Mancante()
                                    : Valore_livello::Da(QStringLiteral("SIGLA : ") + sigla);
                break;
            case Scelta_resi::Vettore:
                v = Valore_o_mancante(Testo_per_numero(m_t.vettori, codvet, "NOMINATIVO"));
                break;
            default:
                break;
            }
        }
    }

    // The table must stand on the customer's record. Choices of other groups are passed over with
    // continue, which leaves their values as they were, while an empty text of this group becomes
    // the missing value.
    void Cliente(Tabella &cli)
    {
        for (int j = 0; j < m_n; ++j) {
            const int s = m_r.scelte[size_t(j)];
            QString v;
            if (s == int(Scelta_resi::Cliente))
                v = cli.GetTrimString("RAG_SOC");
            else if (s == int(Scelta_resi::Codice_iso))
                v = Paese(cli.GetTrimString("CODISO"));
            else if (s >= int(Scelta_resi::Regione) && s <= int(Scelta_resi::Categoria_cliente))
                v = Testo_attributo_cliente(Attributo_cliente(s - int(Scelta_resi::Regione)), cli,
                                            {m_t.tab_prv, m_t.tab_reg, m_t.agenti, m_t.tipostat, m_t.zone});
            else
                continue;
            m_valori[size_t(j)] = Valore_o_mancante(v);
        }
    }

    void Articolo(Tabella &art)
    {
        for (int j = 0; j < m_n; ++j) {
            const int s = m_r.scelte[size_t(j)];
            QString v;
            if (s == int(Scelta_resi::Prodotto)) {
                // The description is joined to the code, cut to the level's width, and only then
                // cleared of trailing blanks, since the cut itself may end on one. The slash
                // ensures that the loop stops.
                v = (art.GetTrimString("CODICE") + u'/' + art.GetString("DESC")).left(Larghezza_livello);
                while (v.endsWith(u' '))
                    v.chop(1);
            } else if (s == int(Scelta_resi::Fornitore_prodotto)) {
                // This choice is numbered above Prodotto as well, so it has to be tested before
                // the general branch, which would take it for an article attribute.
                v = Fornitore_abituale(art, m_t.fornitor);
            } else if (s > int(Scelta_resi::Prodotto)) {
                v = Testo_attributo_articolo(Attributo_articolo(s - int(Scelta_resi::Tipo_prodotto)), art,
                                             {m_t.tipoprod, m_t.tipostma, m_t.gruppi, m_t.classi});
            } else {
                continue;
            }
            m_valori[size_t(j)] = Valore_o_mancante(v);
        }
    }

    // The customer's levels as Cliente gave them for another document of it.
    void Cliente_da(const std::array<Valore_livello, 4> &valori)
    {
        // The stored array holds all four levels as they stood when it was saved, including those
        // of another document or article. Copying only the customer's choices keeps these stale
        // values out.
        for (int j = 0; j < m_n; ++j) {
            const int s = m_r.scelte[size_t(j)];
            if (s >= int(Scelta_resi::Cliente) && s <= int(Scelta_resi::Categoria_cliente))
                m_valori[size_t(j)] = valori[size_t(j)];
        }
    }

    // The article's levels as Articolo gave them for another line of it.
    void Articolo_da(const std::array<Valore_livello, 4> &valori)
    {
        // The article choices are Prodotto and everything numbered after it, so a new choice of
        // another kind must not be placed there.
        for (int j = 0; j < m_n; ++j)
            if (m_r.scelte[size_t(j)] >= int(Scelta_resi::Prodotto))
                m_valori[size_t(j)] = valori[size_t(j)];
    }

    // This is the live array, which the next filling call changes; a caller that wants to keep the
    // values copies them.
    const std::array<Valore_livello, 4> &Valori() const { return m_valori; }
    const QString &Chiave_difetto() const { return m_difetto; }
    const QString &Chiave_causa() const { return m_causa; }

private:
    static Valore_livello Segnaposto(const QString &s) { return {s, s}; }
    // TAB_ISO by its code, letter case ignored: the first record's country.
    QString Paese(const QString &codice)
    {
        // The table is read through once, at the first country needed, and answered from memory
        // afterwards. An unknown code gives an empty text, which the caller turns into the missing
        // value.
        if (!m_iso_letti && m_t.tab_iso) {
            m_iso_letti = true;
            for (m_t.tab_iso->GoTop(); !m_t.tab_iso->Eof(); m_t.tab_iso->Skip()) {
                const QString c = m_t.tab_iso->GetTrimString("CODICE").toUpper();
                if (!m_iso.contains(c))
                    m_iso.insert(c, m_t.tab_iso->GetString("PAESE"));
            }
        }
        return codice.isEmpty() ? QString() : m_iso.value(codice.toUpper());
    }

    const Tabelle_resi &m_t;
    const Richiesta_resi &m_r;
    int m_n;
    std::array<Valore_livello, 4> m_valori;
    QString m_difetto, m_causa;
    bool m_iso_letti = false;
    QHash<QString, QString> m_iso;
};

// An empty list accepts every article. Both passes upper-case the code before asking, so the list
// has to hold upper-case codes.
bool Passa_articoli(const Richiesta_resi &r, const QString &codice)
{
    return r.articoli.isEmpty() || r.articoli.contains(codice);
}

// The customer of MMCC/SSSS, never found with either 0 or less.
bool Trova_cliente(Tabella *clienti, int mmcc, int ssss)
{
    // Success leaves the table on the customer's record, and the callers read its fields from
    // there. The search relies on the active index being keyed by the two numbers, four places
    // each.
    return mmcc > 0 && ssss > 0 && clienti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
           clienti->GetInteger("MMCC") == mmcc && clienti->GetInteger("SSSS") == ssss;
}

bool Trova_articolo_codice(Tabella *articoli, const QString &codice)
{
    // The code is padded to the 20 characters of the key and must already be upper-case, because
    // the record's code is upper-cased before the comparison. The record found stays current for
    // the caller.
    return articoli->Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
           articoli->GetTrimString("CODICE").toUpper() == codice;
}

// An empty selection accepts every value. The callers upper-case the value but pass the selection
// as it is, so it must arrive in upper case.
bool Testo_uguale(const QString &selezione, const QString &valore)
{
    return selezione.isEmpty() || selezione == valore;
}

} // namespace calcolo_resi

QStringList Voci_scelte_resi()
{
    using namespace calcolo_resi;
    // The position in this list is the choice number less one, so the order must follow
    // Scelta_resi: "Difetto" at index 0 is choice 1.
    return QStringList{QStringLiteral("Difetto"), QStringLiteral("Causa Difetto"), QStringLiteral("Sigla"),
                       QStringLiteral("Vettore"), QStringLiteral("Cliente"),       QStringLiteral("Codice Iso")} +
           Voci_attributi_cliente() + QStringList{QStringLiteral("Prodotto")} + Voci_attributi_articolo() +
           QStringList{QStringLiteral("Fornitore Prodotto")};
}

QString Descrizione_scelta_resi(int scelta)
{
    using namespace calcolo_resi;
    // Two choices have a wording of their own, tested before the list is used. A number outside 1
    // to 24 gets the last text.
    if (scelta == int(Scelta_resi::Codice_iso))
        return QStringLiteral("Codice ISO");
    if (scelta == int(Scelta_resi::Categoria_cliente))
        return QStringLiteral("Categoria");
    if (scelta >= 1 && scelta <= 24)
        return Voci_scelte_resi()[scelta - 1];
    return QStringLiteral("Fornitore Prodotto");
}

std::vector<const char *> Campi_somme_resi()
{
    using namespace calcolo_resi;
    return {"QTAFAT", "QTAFATRES", "IMPFAT", "IMPFATRES"};
}

// False means the run was stopped midway. The sums added up to then stay in stato without the
// final distribution, so the caller should not use them as a result.
bool Somma_resi_anno(const Tabelle_anno_resi &anno, const Tabelle_resi &t, const Richiesta_resi &r, const QDate &da,
                     const QDate &a, Stato_resi &stato, Avanzamento *avanzamento)
{
    using namespace calcolo_resi;
    Operazione_lunga op(avanzamento, QStringLiteral(" Statistiche Resi "));
    const Selezione_clienti_articoli &sel = r.selezione;
    const int n = stato.righe.Livelli();
    const QString inizio = Giorno(da), fine = Giorno(a);
    Valori_resi valori(t, r, n);

    // Returns, by the date index.
    Tabella &res = *anno.resimov;
    res.SetOrder(2);
    // Soft seek stops at the first later date when the start day has no returns. It is switched
    // off at once, because it is wanted for this positioning only.
    res.SetSoftSeek(true);
    res.Seek(inizio);
    res.SetSoftSeek(false);
    for (; !res.Eof(); res.Skip()) {
        if (op.abbandonato())
            return false;
        const QDate data = res.GetDate("DATA");
        const QString giorno = Giorno(data);
        // The records come in date order, so the first one past the end finishes the pass and the
        // rest of the table is not read.
        if (giorno < inizio || giorno > fine)
            break;
        const QString codice = res.GetTrimString("ARTICOLO").toUpper();
        const QString tipodif = res.GetTrimString("TIPODIF").toUpper(),
                      tipocau = res.GetTrimString("TIPOCAU").toUpper();
        const QString sigla = res.GetTrimString("SIGLA").toUpper();
        const double qta = res.GetDouble("QTA");
        const int codvet = res.GetInteger("CODVET"), mmcc = res.GetInteger("MMCC"), ssss = res.GetInteger("SSSS");
        op.mostra(QStringLiteral(" Reso N° ") + QString::number(res.GetInteger("NUMERO")) + QStringLiteral(" del ") +
                      data.toString(QStringLiteral("dd.MM.yyyy")),
                  1);
        // These tests use only the return's own fields and come before the searches for customer
        // and article, which cost more. A carrier of 0 in the request means no carrier filter.
        if (!sel.Passa_codice_cliente(mmcc, ssss) || !Passa_articoli(r, codice) || !Testo_uguale(r.tipodif, tipodif) ||
            !Testo_uguale(r.tipocau, tipocau) || !Testo_uguale(r.sigla, sigla) || (r.codvet != 0 && codvet != r.codvet))
            continue;
        if (qta <= 0 || codice.isEmpty())
            continue;
        if (!Trova_cliente(t.clienti, mmcc, ssss) || !sel.Passa_cliente(Leggi_dati_cliente(*t.clienti)))
            continue;
        if (!Trova_articolo_codice(t.articoli, codice) || !sel.Passa_articolo(Leggi_dati_articolo(*t.articoli)))
            continue;
        valori.Documento(tipodif, tipocau, sigla, codvet, false);
        valori.Cliente(*t.clienti);
        valori.Articolo(*t.articoli);
        // The return is valued at the article's PREZZO_1 and not at an invoiced amount: 3 pieces
        // at 1.234 make 3.702, rounded to 3.70.
        const double valore = Arrotonda(2, qta * t.articoli->GetDouble("PREZZO_1"));
        // The lists must be complete before Distribuisci runs at the end, which receives them
        // together with the rows.
        stato.liste.Aggiungi_difetto(tipodif, valori.Chiave_difetto());
        stato.liste.Aggiungi_causa(tipocau, valori.Chiave_causa());
        for (Riga_livelli *riga : stato.righe.Righe(valori.Valori())) {
            riga->somme[Qta_resa] += qta;
            riga->somme[Imp_reso] += valore;
        }
    }

    // Invoices, by the date index; their lines by the document key. A
    // customer and an article are sought and their levels made at their
    // first invoice and line of the year.
    struct Livelli_noti
    {
        // Rejected customers and articles are remembered too, with passa false, so they are not
        // sought again at every invoice or line.
        bool passa = false;
        std::array<Valore_livello, 4> valori;
    };
    QHash<QString, Livelli_noti> articoli_noti;
    QHash<int64_t, Livelli_noti> clienti_noti;
    Tabella &fat = *anno.fatture;
    fat.SetOrder(3);
    anno.fatmov->SetOrder(1);
    fat.SetSoftSeek(true);
    fat.Seek(inizio);
    fat.SetSoftSeek(false);
    for (; !fat.Eof(); fat.Skip()) {
        if (op.abbandonato())
            return false;
        const QDate data = fat.GetDate("DATA");
        const QString giorno = Giorno(data);
        if (giorno < inizio || giorno > fine)
            break;
        const int numero = fat.GetInteger("NUMERO"), causa = fat.GetInteger("CODCAUSA");
        const QString tipo = fat.GetTrimString("TIPO_CAUSA").toUpper();
        const QString sigla = fat.GetTrimString("SIGLA").toUpper();
        const int codvet = fat.GetInteger("CODVET"), mmcc = fat.GetInteger("MMCC"), ssss = fat.GetInteger("SSSS");
        op.mostra(QStringLiteral(" Documento N° ") + QString::number(numero) + QStringLiteral(" del ") +
                      data.toString(QStringLiteral("dd.MM.yyyy")),
                  1);
        // The causal's number is its record number in CAUSAMAG, so it is checked against the
        // record count before the jump. The test for 0 or less comes first, as a negative number
        // would turn into a huge one in the unsigned cast. Without the table no invoice is
        // counted.
        if (!t.causamag || causa <= 0 || uint32_t(causa) > t.causamag->RecCount())
            continue;
        t.causamag->Go(uint32_t(causa));
        if (t.causamag->IsDeleted())
            continue;
        if (!Testo_uguale(r.sigla, sigla) || (r.codvet != 0 && codvet != r.codvet) ||
            !sel.Passa_codice_cliente(mmcc, ssss))
            continue;
        // The two numbers make one key: 12 and 345 give 1200345. The cast comes before the
        // multiplication, so the product is computed in 64 bits.
        auto cliente = clienti_noti.find(int64_t(mmcc) * 100000 + ssss);
        if (cliente == clienti_noti.end()) {
            Livelli_noti c;
            c.passa = Trova_cliente(t.clienti, mmcc, ssss) && sel.Passa_cliente(Leggi_dati_cliente(*t.clienti));
            if (c.passa) {
                valori.Cliente(*t.clienti);
                // Saves the whole array, other groups included; Cliente_da later picks the
                // customer's part.
                c.valori = valori.Valori();
            }
            cliente = clienti_noti.insert(int64_t(mmcc) * 100000 + ssss, c);
        }
        if (!cliente->passa)
            continue;
        // Defect and cause are placeholders here, the same for every invoice, so sales are
        // gathered without regard to them until the distribution.
        valori.Documento({}, {}, sigla, codvet, true);
        valori.Cliente_da(cliente->valori);
        // Documents of type N or Z are subtracted: a line of 5 pieces for 40.00 adds -5 and -40.00
        // to the sums and the totals.
        const double segno = tipo == QLatin1String("N") || tipo == QLatin1String("Z") ? -1 : 1;
        // A return inside the function skips one line only. The pass itself stops when the helper
        // gives false, tested after the call.
        const bool righe = Per_righe_fattura(*anno.fatmov, numero, data, causa, op, [&](Tabella &mov) {
            const QString codice = mov.GetTrimString("ARTICOLO").toUpper();
            if (!Passa_articoli(r, codice) || mov.GetTrimString("TIPO").toUpper() != QLatin1String("A"))
                return;
            auto noto = articoli_noti.find(codice);
            if (noto == articoli_noti.end()) {
                Livelli_noti a;
                a.passa =
                    Trova_articolo_codice(t.articoli, codice) && sel.Passa_articolo(Leggi_dati_articolo(*t.articoli));
                if (a.passa) {
                    valori.Articolo(*t.articoli);
                    a.valori = valori.Valori();
                }
                noto = articoli_noti.insert(codice, a);
            }
            if (!noto->passa)
                return;
            valori.Articolo_da(noto->valori);
            const double qta = segno * mov.GetDouble("QTA"), importo = segno * mov.GetDouble("IMPXFAT");
            // The totals are added outside the level loop, so a line counts once however many
            // levels are chosen.
            stato.totale_qta += qta;
            stato.totale_imp += importo;
            QString chiave;
            for (int j = 0; j < n; ++j) {
                // The key grows by one level at a time and the line is added at each step: with
                // keys A, B and C it goes under A, AB and ABC, which gives every level its
                // subtotal.
                chiave += valori.Valori()[size_t(j)].chiave;
                stato.vendite.Aggiungi(chiave, qta, importo);
            }
        });
        if (!righe)
            return false;
    }
    // Runs after both passes, because it needs the lists and rows from the returns as well as the
    // complete sales.
    stato.vendite.Distribuisci(stato.liste, stato.righe, Qta_fatturata, Imp_fatturato);
    return true;
}

Tabella_analisi Tabella_ressta()
{
    using namespace calcolo_resi;
    // TOTQTA and TOTIMP are not sums of a row: Scrivi_resi fills them in one record with the
    // totals of all accepted invoice lines.
    return {.nome = QStringLiteral("_RESSTA"),
            .file = QStringLiteral("_RESSTA.DBF"),
            .campi = Campi_livelli({{"QTAFAT", 'N', 13, 3},
                                    {"QTAFATRES", 'N', 13, 3},
                                    {"IMPFAT", 'N', 15, 2},
                                    {"IMPFATRES", 'N', 15, 2},
                                    {"TOTQTA", 'N', 13, 3},
                                    {"TOTIMP", 'N', 15, 2}}),
            .indici = {{QStringLiteral("_RESSTA1.NTX"), QStringLiteral("GRUPPO")}}};
}

Tabella_analisi Tabella_artres()
{
    using namespace calcolo_resi;
    return {.nome = QStringLiteral("_ARTRES"),
            .file = QStringLiteral("_ARTRES.DBF"),
            .campi = {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 45, 0}},
            .indici = {}};
}

void Scrivi_resi(const Stato_resi &stato, Tabella &ressta)
{
    using namespace calcolo_resi;
    // The rows go in first, since the totals are placed on an existing record. With no rows there
    // is none to hold them and the table stays empty.
    stato.righe.Scrivi(ressta);
    if (ressta.RecCount() == 0)
        return;
    // The index on GRUPPO decides which record is last. Without it GoBottom could stop on another
    // one, and a reader looking for the totals at the end of the groups would miss them.
    ressta.SetOrder(1);
    ressta.GoBottom();
    ressta.ReplaceDouble("TOTQTA", stato.totale_qta);
    ressta.ReplaceDouble("TOTIMP", stato.totale_imp);
    ressta.Commit();
}

} // namespace vorn
