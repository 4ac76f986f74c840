/*
 * Keeps customer and supplier orders in step with the stock movements that deliver them. Taken
 * orders travel as a text of fixed-width entries, which is built, searched and turned back into
 * header record numbers here. A delivered or reversed line goes through one routine that either
 * adds to the order line's delivered quantity or splits a vehicle out of it. Order states are
 * derived from the order lines, so quantities have to be posted before the states are refreshed.
 */
#include "lib/registrazioni/base/ordini_movimento.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"

#include <QDate>

namespace vorn {

namespace {

// Width of one entry: 6 + 8 + 1 + 6 + 1 characters. A change here has to go with the offsets 14
// and 15 used below.
constexpr int kVoce = 22;

// Leaves the table standing on the record when true; callers read its fields straight afterwards.
bool rigaViva(Tabella &t, uint32_t record)
{
    if (record == 0 || record > t.RecCount())
        return false;
    t.Go(record);
    return !t.Eof() && !t.IsDeleted();
}

// The record lock of a line changed as a whole (the split), taken unless
// the save already holds the table or the record.
class Blocco_riga
{
public:
    Blocco_riga(Tabella &t, uint32_t record) : m_t(t), m_record(record)
    {
        if (t.Locked(record)) {
            m_ok = true;
            return;
        }
        // Blocca_record is tried only when Rlock fails. m_mio marks a lock taken here, so the
        // destructor never releases one the save already held.
        m_ok = t.Rlock(record) || Blocca_record(t, record);
        m_mio = m_ok;
    }
    ~Blocco_riga()
    {
        if (m_mio)
            m_t.Unlock(m_record);
    }
    bool ok() const { return m_ok; }

private:
    Tabella &m_t;
    uint32_t m_record;
    bool m_ok = false, m_mio = false;
};

void primaDi(Tabella &t)
{
    if (Registrazione *r = Registrazione_corrente())
        r->Prima_di_modificare(t);
}

} // namespace

QString Voce_ordine_preso(int numero, const QDate &data, uint32_t record_testata)
{
    // Order 12 of 5 March 2024 with header record 37 gives "    12" + "20240305" + "R" + "000037"
    // + "X".
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + QLatin1Char('R') + Numero_con_zeri(record_testata, 6) +
           QLatin1Char('X');
}

bool Ordine_preso(const QString &lista, int numero, const QDate &data)
{
    const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data);
    for (int i = 0; i + kVoce <= lista.size(); i += kVoce)
        if (QStringView(lista).mid(i, 14) == chiave)
            return true;
    return false;
}

std::vector<uint32_t> Record_ordini_presi(const QString &lista)
{
    std::vector<uint32_t> record;
    for (int i = 0; i + kVoce <= lista.size(); i += kVoce) {
        // Column 16 is offset 15: "000037" becomes 37. An entry that yields 0 names no header and
        // is dropped.
        const int r = Stringa_in_intero(lista.mid(i + 15, 6));
        if (r > 0 && std::find(record.begin(), record.end(), uint32_t(r)) == record.end())
            record.push_back(uint32_t(r));
    }
    return record;
}

bool Aggiorna_ordini(Tabelle_ordine &t, bool applica, const Consegna_ordine &c)
{
    Tabella &righe = t.righe;
    // The sign carries the direction: 5 applied is +5, reversed -5. In the additive branch resa
    // flips it again, so applying a return of 5 lowers QTACONS by 5.
    const double q = applica ? c.quantita : -c.quantita;
    righe.Refresh();
    if (!rigaViva(righe, c.riga_ordine))
        return true;
    if (c.nuovo_dettaglio <= 0) {
        Riga_progressivi r;
        if (!r.Apri(righe, c.riga_ordine))
            return false;
        r.Somma("QTACONS", t.resa ? -q : q, 3);
        r.Chiudi();
        Rileggi_dopo_commit(righe);
        return true;
    }

    // A vehicle taken out of a line for several: the delivered unit ends on
    // an order line of its own.
    Blocco_riga blocco(righe, c.riga_ordine);
    if (!blocco.ok())
        return false;
    righe.Go(c.riga_ordine);
    // A zero ordered quantity has no unit to take out and would be the divisor of the amounts
    // below.
    const double qtaord = righe.GetDouble("QTAORD");
    if (qtaord == 0)
        return true;
    const double importo = righe.GetDouble("IMPORTO"), netto = righe.GetDouble("IMPNETTO");
    const double resto = Arrotonda(3, qtaord - q);
    const QString telaio = c.telaio.trimmed();
    const QString desc_fornitore = QStringLiteral("Telaio : ") + telaio;
    primaDi(righe);
    if (resto > 0) {
        // The unit taken out gets its share rounded; the line keeps the
        // rest, so no cent appears or vanishes.
        righe.ReplaceDouble("QTAORD", resto);
        // With QTAORD 3, IMPORTO 100.00 and one unit taken, the share is 33.33 and the line keeps
        // 66.67. The appended line gets importo / qtaord, also 33.33, which matches because one
        // unit is taken out.
        righe.ReplaceDouble("IMPORTO", Arrotonda(2, importo - Arrotonda(2, importo / qtaord * q)));
        righe.ReplaceDouble("IMPNETTO", Arrotonda(2, netto - Arrotonda(2, netto / qtaord * q)));
        righe.Commit();
        Rileggi_dopo_commit(righe);
        righe.Go(c.riga_ordine);
        // These are read before the append, which makes the new blank record the current one.
        const int numero = righe.GetInteger("NUMERO");
        const QDate data = righe.GetDate("DATA");
        const QString um = righe.GetString("UM"), iva = righe.GetString("IVA"), sigla = righe.GetString("SIGLA_ORD");
        const double prezzo = righe.GetDouble("PREZZO"), s1 = righe.GetDouble("SCONTO1"),
                     s2 = righe.GetDouble("SCONTO2"), sl = righe.GetDouble("SCONTOLIST");
        const int mmcc = righe.GetInteger("MMCC"), ssss = righe.GetInteger("SSSS");
        if (Registrazione *r = Registrazione_corrente())
            r->Accoda(righe);
        else
            righe.AppendBlank();
        righe.ReplaceDouble("NUMERO", numero);
        righe.ReplaceDate("DATA", data);
        righe.ReplaceDouble("MMCC", mmcc);
        righe.ReplaceDouble("SSSS", ssss);
        righe.ReplaceString("SIGLA_ORD", sigla);
        righe.ReplaceString("TIPO", QStringLiteral("M"));
        righe.ReplaceString("ARTICOLO", c.articolo);
        if (t.cliente) {
            righe.ReplaceString("DESC", c.desc);
            righe.ReplaceString("TELAIO", telaio);
        } else {
            righe.ReplaceString("DESC", desc_fornitore);
        }
        righe.ReplaceString("UM", um);
        righe.ReplaceString("IVA", iva);
        righe.ReplaceDouble("QTAORD", 1);
        righe.ReplaceDouble("PREZZO", prezzo);
        righe.ReplaceDouble("IMPORTO", Arrotonda(2, importo / qtaord));
        righe.ReplaceDouble("QTACONS", 1);
        righe.ReplaceDouble("SCONTO1", s1);
        righe.ReplaceDouble("SCONTO2", s2);
        righe.ReplaceDouble("SCONTOLIST", sl);
        righe.ReplaceDouble("DETTAGLIO", c.nuovo_dettaglio);
        righe.ReplaceDouble("IMPNETTO", Arrotonda(2, netto / qtaord));
        righe.Commit();
        Rileggi_dopo_commit(righe);
        return true;
    }
    // Nothing is left over, so the line itself becomes the vehicle's line: no record is appended,
    // and QTAORD and the amounts stay.
    righe.ReplaceDouble("QTACONS", 1);
    righe.ReplaceDouble("DETTAGLIO", c.nuovo_dettaglio);
    if (t.cliente)
        righe.ReplaceString("TELAIO", telaio);
    else
        righe.ReplaceString("DESC", desc_fornitore);
    righe.Commit();
    Rileggi_dopo_commit(righe);
    return true;
}

bool Consegna_riga_ordine(Tabelle_ordine &t, const Table &riga, uint32_t riga_ordine)
{
    Consegna_ordine c;
    c.riga_ordine = riga_ordine;
    c.nuovo_dettaglio = riga.GetInteger("DETTANEW");
    c.quantita = riga.GetDouble("QTA");
    c.articolo = riga.GetTrimString("ARTICOLO");
    c.desc = riga.GetTrimString("DESC");
    c.telaio = riga.GetTrimString("TELAIO");
    return Aggiorna_ordini(t, true, c);
}

// nuovo_dettaglio stays 0, so a reversal takes the additive branch: a vehicle split out earlier
// keeps its own order line.
bool Storna_consegna_ordine(Tabelle_ordine &t, uint32_t riga_ordine, double quantita)
{
    Consegna_ordine c;
    c.riga_ordine = riga_ordine;
    c.quantita = quantita;
    return Aggiorna_ordini(t, false, c);
}

bool Aggiorna_statoordini(Tabelle_ordine &t, const QString &lista, const QString &lista_caricata,
                          const QDate &data_registrazione)
{
    // The texts can be joined because each consists of whole entries; an order present in both is
    // still handled once.
    const auto presi = Record_ordini_presi(lista + lista_caricata);
    if (presi.empty())
        return true; // no order taken: nothing to read
    t.testate.Refresh();
    t.righe.Refresh();
    const QString data_reg = Data_chiave(data_registrazione);
    for (const uint32_t record : presi) {
        if (!rigaViva(t.testate, record))
            continue;
        const QString stato = Stato_ordine_cliente(t.righe, t.testate.GetInteger("NUMERO"), t.testate.GetDate("DATA"));
        // Returns to the header, so the comparison does not depend on where the state calculation
        // left the table. An unchanged state leaves DATAULT alone too.
        t.testate.Go(record);
        if (stato == t.testate.GetTrimString("STATO").toUpper())
            continue;
        Riga_progressivi r;
        if (!r.Apri(t.testate, record))
            return false;
        r.Scrivi_stato_ordine(stato, t.righe);
        // Keys in "yyyymmdd" form sort like dates, so DATAULT never moves back.
        if (data_registrazione.isValid() && data_reg > Data_chiave(t.testate.GetDate("DATAULT")))
            r.Scrivi_data("DATAULT", data_registrazione);
        r.Chiudi();
        Rileggi_dopo_commit(t.testate);
    }
    return true;
}

} // namespace vorn
