/*
 * Takes stock of single vehicle frames into a work table and composes the SQL that reads it back.
 * For each selected model Calcolo_mezzi follows one of two paths: with both dates set, periodo
 * rebuilds each frame's row from the lines of three sources, otherwise giacenze copies the
 * balances kept on the frame records. Both paths filter with passaTelaio, price with valore and
 * store through scrivi. Each table's order, seek mode and current record are shared state, so a
 * lookup sets what it needs before it seeks. Istruzione_inventario_mezzi must get the same choice
 * of path the table was filled with, since the giacenze path leaves the period counters at zero.
 */
#include "lib/statistiche/analisi/inventario_mezzi.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/fonti_righe.h"
#include "lib/documenti/giacenze.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/analisi/schede_movimenti.h"

#include <QHash>

#include <iterator>
#include <map>

namespace vorn {

namespace {

// Names must agree with those scrivi writes and Istruzione_inventario_mezzi selects. TIPOUSATI is
// four wide because tipoUsati can return four letters.
const Campo_tracciato kCampi_inventario_mezzi[] = {
    {"DESCUPP", 'C', 120, 0},   {"TELAIO", 'C', 20, 0},     {"DESCTEL", 'C', 90, 0},    {"DATA_U_CAR", 'D', 8, 0},
    {"DATA_U_SCA", 'D', 8, 0},  {"GIACENZA_I", 'N', 13, 3}, {"PRO_CAR_QU", 'N', 13, 3}, {"PRO_SCA_QU", 'N', 13, 3},
    {"COSTOTEL", 'N', 15, 2},   {"GIACENZA", 'N', 13, 3},   {"VALORE_I", 'N', 15, 2},   {"PRO_CAR_VA", 'N', 15, 2},
    {"PRO_SCA_VA", 'N', 15, 2}, {"PRO_CAR_QC", 'N', 13, 3}, {"ROTAZIONE", 'N', 5, 0},   {"ENTRAPER", 'N', 13, 3},
    {"ESCEPER", 'N', 13, 3},    {"ENTRAVAL", 'N', 15, 2},   {"ESCEVAL", 'N', 15, 2},    {"DATA_U_COS", 'D', 8, 0},
    {"DATA_C_OLD", 'D', 8, 0},  {"TIPOUSATI", 'C', 4, 0},   {"DEPOSITO", 'N', 2, 0},    {"SENZACOSTO", 'N', 6, 0},
    {"TARGA", 'C', 20, 0},      {"IMPEGTEL", 'N', 1, 0},    {"NRIF", 'N', 6, 0},        {"TRIF", 'C', 1, 0},
};

// The row is the source index f of periodo, the column the use: 0 the progress text, 1 the start
// of the missing header message, 2 the middle of the causal message. Its rows, the fonti array and
// the righe and testate arrays of the request must stay in the same order.
const char *const kTesti_fonte[3][3] = {
    {" Registrazione N° ", "ATTENZIONE ! Registrazione n° ", " della Registrazione n° "},
    {" Documento N° ", "ATTENZIONE ! Documento n° ", " del Documento n° "},
    {" DDT N° ", "ATTENZIONE ! DDT n° ", " del DDT n° "},
};

QString dataTesto(const QDate &d)
{
    // An invalid date becomes empty text, so a message then ends its "del" with nothing after it.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString pad(const QString &s, int n)
{
    // The last argument also cuts longer text, so the result has exactly n characters: with n = 4,
    // "AB" gives "AB" and two blanks, "ABCDE" gives "ABCD". Keys joined from several parts need
    // this, or the second part would start at the wrong place.
    return s.leftJustified(n, QLatin1Char(' '), true);
}

// The index whose key is the expression given (blanks and case aside), 0
// for none: orders are found by key, never by number.
int ordineChiave(const Tabella &t, const QString &chiave)
{
    // Only the index's own expression is normalised here, so chiave must already be upper case and
    // without blanks or it never matches.
    for (int n = 1; n <= t.IndexCount(); ++n) {
        QString k = t.IndexKey(n).toUpper();
        k.remove(QLatin1Char(' '));
        if (k == chiave)
            return n;
    }
    return 0;
}

bool flagPassa(int filtro, int valore)
{
    // Filter 0 takes all, 1 drops the flagged, 2 keeps only the flagged, and another filter value
    // rejects everything. Only the value 1 counts as flagged: a field holding 2 passes filter 1
    // and fails filter 2.
    return filtro == 0 || (filtro == 1 && valore != 1) || (filtro == 2 && valore == 1);
}

// What the run reads of a frame.
struct Telaio
{
    QString telaio, desc, targa, marca;
    double costo = 0, costo_altro = 0;
    int mmcc_for = 0, ssss_for = 0, usato = 0, cvend = 0, cespo = 0, kmzero = 0;
};

// Copies the fields of the current record, so the result stays good when the table moves on. The
// make is put in upper case because passaTelaio compares it with m_marca, which is upper case too.
Telaio leggiTelaio(const Tabella &t)
{
    Telaio f;
    f.telaio = t.GetTrimString("TELAIO");
    f.desc = t.GetTrimString("DESC");
    f.targa = t.GetTrimString("TARGA");
    f.marca = t.GetTrimString("MARCA").toUpper();
    f.costo = t.GetDouble("COSTO");
    f.costo_altro = t.GetDouble("COSTOALT");
    f.mmcc_for = t.GetInteger("MMCC_FOR");
    f.ssss_for = t.GetInteger("SSSS_FOR");
    f.usato = t.GetInteger("USATO");
    f.cvend = t.GetInteger("CVEND");
    f.cespo = t.GetInteger("CESPO");
    f.kmzero = t.GetInteger("KMZERO");
    return f;
}

QString tipoUsati(const Telaio &f)
{
    // The letters come in a fixed order: usato and kmzero both set give "UZ", no flag gives an
    // empty string.
    QString s;
    if (f.usato == 1)
        s += QLatin1Char('U');
    if (f.cvend == 1)
        s += QLatin1Char('C');
    if (f.cespo == 1)
        s += QLatin1Char('E');
    if (f.kmzero == 1)
        s += QLatin1Char('Z');
    return s;
}

// One row of the work table.
struct Riga_inventario
{
    // The zero defaults matter: periodo adds line after line onto them. The deposit, the
    // commitment flag and its reference are set only on the giacenze path and keep their defaults
    // in a period row.
    QString telaio, desctel, tipousati, targa, trif;
    QDate data_u_car, data_u_sca;
    double giacenza_i = 0, pro_car_qu = 0, pro_sca_qu = 0, costotel = 0, giacenza = 0, valore_i = 0, pro_car_va = 0,
           pro_sca_va = 0, pro_car_qc = 0, rotazione = 0, entraper = 0, esceper = 0, entraval = 0, esceval = 0;
    int deposito = 0, senzacosto = 0, impegtel = 0, nrif = 0;
};

// Serves one run: the caches and the outcome start empty and are not reset, and the request is
// held by reference, so it must outlive the object.
class Calcolo_mezzi
{
public:
    explicit Calcolo_mezzi(const Richiesta_inventario_mezzi &r) : m_r(r)
    {
        // One date alone is not a period: the run then uses the balances on the frame records.
        m_periodo = r.da.isValid() && r.a.isValid();
        m_marca = r.marca.trimmed().toUpper();
        // The index numbers are looked up once for the run. A missing table or index leaves 0,
        // which valore and riferimento take as "skip this lookup".
        if (r.officina)
            m_ordine_officina = ordineChiave(*r.officina, QStringLiteral("UPPER(TELAIOINT)"));
        if (r.contratti)
            m_ordine_contratti = ordineChiave(*r.contratti, QStringLiteral("UPPER(TELAIO)+UPPER(MEZZO)"));
        if (r.ordini)
            m_ordine_ordini = ordineChiave(*r.ordini, QStringLiteral("UPPER(TELAIO)+UPPER(ARTICOLO)"));
    }

    Esito_inventario_mezzi calcola()
    {
        Operazione_lunga op(m_r.avanzamento, QStringLiteral(" Inventario "));
        Valori_selezione_articoli v = m_r.selezione;
        // Cleared in the copy so that the walk does not select models by these codes; passaTelaio
        // tests the requested supplier on each frame instead.
        v.mmcc = v.ssss = 0;
        // Points to a local object, so abbandonato may be called only while calcola is running.
        m_op = &op;
        Scorri_articoli(
            *m_r.mezzi, v,
            [&](Tabella &mezzi) {
                const QString codice = mezzi.GetTrimString("CODICE").toUpper();
                const QString desc = mezzi.GetTrimString("DESC").toUpper();
                // This text is both the sort key and the grouping key of the later queries. Code
                // "X1" with description "VAN" gives "X1 - VAN", or "VAN - X1" when the selection
                // order is 2.
                const QString descupp =
                    v.ordine == 2 ? desc + QStringLiteral(" - ") + codice : codice + QStringLiteral(" - ") + desc;
                // Both paths return false only when the run was abandoned.
                return m_periodo ? periodo(codice, descupp) : giacenze(codice, descupp);
            },
            [&](const QString &chiave) {
                return !abbandonato([&] { return QStringLiteral(" Elaborazione in corso ... Codice ") + chiave; }, 0);
            });
        return m_esito;
    }

private:
    void avviso(const QString &testo)
    {
        // Counted even when the text is not kept, so errori less the size of messaggi tells how
        // many are not listed when no callback is set.
        ++m_esito.errori;
        if (m_r.avviso)
            m_r.avviso(testo);
        else if (m_esito.messaggi.size() < 20)
            m_esito.messaggi << testo;
    }

    // Testo is a callable, so the text can be built only when it is wanted. Once the run is
    // stopped completato stays false, and callers must return at once.
    template <class Testo> bool abbandonato(const Testo &testo, int pannello)
    {
        if (!m_passo.abbandonato(*m_op, testo, pannello))
            return false;
        m_esito.completato = false;
        return true;
    }

    bool passaTelaio(const Telaio &f) const
    {
        // As soon as one of the two codes is given, both must match: a request of 40 and 0 rejects
        // a frame with 40 and 7.
        if ((m_r.mmcc_fornitore || m_r.ssss_fornitore) &&
            (f.mmcc_for != m_r.mmcc_fornitore || f.ssss_for != m_r.ssss_fornitore))
            return false;
        if (!m_marca.isEmpty() && f.marca != m_marca)
            return false;
        return flagPassa(m_r.usato, f.usato) && flagPassa(m_r.cvend, f.cvend) && flagPassa(m_r.cespo, f.cespo) &&
               flagPassa(m_r.kmzero, f.kmzero);
    }

    // The value of a frame by the basis, its job sheets read once a run.
    double valore(const Telaio &f)
    {
        double manodopera = 0, totale = 0;
        // Only bases from 2 up use the job sheets. For the others, or without the table or its
        // index, both amounts stay zero.
        if (m_r.costo >= 2 && m_r.officina && m_ordine_officina) {
            const QString chiave = f.telaio.toUpper();
            const auto i = m_officina.constFind(chiave);
            if (i != m_officina.constEnd()) {
                manodopera = i->first;
                totale = i->second;
            } else {
                Tabella &o = *m_r.officina;
                o.SetOrder(m_ordine_officina);
                // The soft seek stops at the next higher key when the frame has no job sheet, so
                // the loop's test decides whether there is anything to add. The mode is switched
                // back right after the seek.
                o.SetSoftSeek(true);
                o.Seek(pad(chiave, 20));
                o.SetSoftSeek(false);
                for (; !o.Eof() && o.GetTrimString("TELAIOINT").toUpper() == chiave; o.Skip(1)) {
                    manodopera = Arrotonda(2, manodopera + o.GetDouble("TMD"));
                    totale = Arrotonda(2, totale + o.GetDouble("TIMP"));
                }
                // A frame without job sheets is stored as well, with two zeros, so it is not
                // searched again.
                m_officina.insert(chiave, {manodopera, totale});
            }
        }
        return Valore_telaio(f.costo, f.costo_altro, manodopera, totale, m_r.costo);
    }

    // The contract (else the customer order) that commits a frame.
    void riferimento(Riga_inventario &g, const QString &modello, bool contratto)
    {
        const QString telaio = g.telaio.toUpper();
        const QString chiave = pad(telaio, 20) + pad(modello, 20);
        // The choice is final: when a contract commits the frame but none is found open, the
        // orders are not tried and the row keeps number 0 and an empty type.
        if (contratto) {
            if (!m_r.contratti || !m_ordine_contratti)
                return;
            Tabella &c = *m_r.contratti;
            c.SetOrder(m_ordine_contratti);
            c.SetSoftSeek(false);
            if (!c.Seek(chiave))
                return;
            for (; !c.Eof() && c.GetTrimString("TELAIO").toUpper() == telaio &&
                   c.GetTrimString("MEZZO").toUpper() == modello;
                 c.Skip(1)) {
                const QString stato = c.GetTrimString("STATO").toUpper();
                // Contracts in state A or F are passed over; the first one in another state gives
                // the reference.
                if (stato != u"A" && stato != u"F") {
                    g.nrif = c.GetInteger("NUMERO");
                    g.trif = QStringLiteral("C");
                    return;
                }
            }
            return;
        }
        if (!m_r.ordini || !m_ordine_ordini)
            return;
        Tabella &o = *m_r.ordini;
        o.SetOrder(m_ordine_ordini);
        o.SetSoftSeek(true);
        o.Seek(chiave);
        o.SetSoftSeek(false);
        for (; !o.Eof() && o.GetTrimString("TELAIO").toUpper() == telaio &&
               o.GetTrimString("ARTICOLO").toUpper() == modello;
             o.Skip(1))
            if (o.GetDouble("QTAORD") - o.GetDouble("QTACONS") > 0) {
                g.nrif = o.GetInteger("NUMERO");
                g.trif = QStringLiteral("O");
                return;
            }
    }

    bool giacenze(const QString &modello, const QString &descupp)
    {
        Tabella &t = *m_r.telai;
        // Order 1 must run by model and then frame, each 20 characters wide: here the model part
        // alone finds the first frame, while periodo seeks with both parts.
        t.SetOrder(1);
        t.SetSoftSeek(true);
        t.Seek(pad(modello, 20));
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetTrimString("CODICE").toUpper() == modello; t.Skip(1)) {
            if (abbandonato([] { return QString(); }, -1))
                return false;
            const Telaio f = leggiTelaio(t);
            const double giacenza = t.GetDouble("GIACENZA");
            const double contratto = t.GetDouble("IMPECONTR"), ordine = t.GetDouble("IMPEGNATO");
            const bool impegnato = contratto != 0 || ordine != 0;
            const int deposito = std::max(0, t.GetInteger("DEPOSITO"));
            if (!passaTelaio(f))
                continue;
            // Choices outside 1 to 5 accept every frame. A frame with stock 1 and a contract but
            // no order passes choices 1, 3 and 5 and fails 2 and 4.
            bool giac = true;
            switch (m_r.giacenza) {
            case 1:
                giac = giacenza > 0;
                break;
            case 2:
                giac = giacenza > 0 && !impegnato;
                break;
            case 3:
                giac = contratto != 0;
                break;
            case 4:
                giac = ordine != 0;
                break;
            case 5:
                giac = impegnato;
                break;
            default:
                break;
            }
            if (!giac || (m_r.deposito > 0 && deposito != m_r.deposito))
                continue;
            Riga_inventario g;
            g.telaio = f.telaio;
            g.desctel = f.desc;
            g.tipousati = tipoUsati(f);
            g.targa = f.targa;
            g.data_u_car = t.GetDate("DATA_U_CAR");
            g.data_u_sca = t.GetDate("DATA_U_SCA");
            g.giacenza_i = t.GetDouble("GIACENZA_I");
            g.valore_i = t.GetDouble("VALORE_I");
            g.pro_car_qu = t.GetDouble("PRO_CAR_QU");
            g.pro_car_va = t.GetDouble("PRO_CAR_VA");
            g.pro_sca_qu = t.GetDouble("PRO_SCA_QU");
            g.pro_sca_va = t.GetDouble("PRO_SCA_VA");
            g.giacenza = giacenza;
            g.deposito = deposito;
            // The loop's Skip starts from the current record, so the position is kept here and
            // restored after the lookups of valore and riferimento.
            const uint32_t record = t.RecNo();
            const double v = valore(f);
            // The flag looks at the value alone, whatever the stock, while the cost is carried
            // only by a frame with stock above zero.
            g.senzacosto = v == 0 ? 1 : 0;
            g.costotel = giacenza > 0 ? v : 0;
            // A reference is searched only for a committed frame whose stock is exactly one.
            g.impegtel = impegnato && giacenza == 1 ? 1 : 0;
            if (g.impegtel)
                riferimento(g, modello, contratto != 0);
            t.Go(record);
            scrivi(descupp, g);
        }
        return true;
    }

    // The deposit result of a line: D for a plain load or unload of D, -1
    // for a transfer touching D, 0 when D is not touched.
    int esitoDeposito(const Riga_fonte &l) const
    {
        // Expects a requested deposit above zero, since 0 here means "no deposit"; numbers outside
        // 0..32 count as none. For deposit 3: in 3 and out 0 gives 3, in 3 and out 5 gives -1, in
        // 5 and out 6 gives 0.
        const int d = m_r.deposito;
        const int e = l.deposito_entrata < 0 || l.deposito_entrata > 32 ? 0 : l.deposito_entrata;
        const int u = l.deposito_uscita < 0 || l.deposito_uscita > 32 ? 0 : l.deposito_uscita;
        if ((e == d && u == 0) || (u == d && e == 0))
            return d;
        if (e == d || u == d)
            return -1;
        return 0;
    }

    // The code is only the cache key: on a first meeting the signs are read from the causal table
    // as it is positioned. So call it right after Prossima has delivered the line, before anything
    // moves that table. The reference is good until the next new causal is inserted.
    const Segni_causale &segni(int codice)
    {
        auto i = m_segni.find(codice);
        if (i == m_segni.end())
            i = m_segni.insert(codice, Segni_della_causale(*m_r.causali));
        return *i;
    }

    bool periodo(const QString &modello, const QString &descupp)
    {
        // Lines of all three sources for one frame meet on one row here, and the map hands the
        // rows out in frame order.
        std::map<QString, Riga_inventario> righe;
        const bool depositi = m_r.gestione_depositi;
        const Fonte_righe fonti[] = {Fonte_righe::Movimenti, Fonte_righe::Fatture, Fonte_righe::Ddt};
        for (int f = 0; f < 3; ++f) {
            if (!m_r.righe[f])
                continue;
            // Headers are passed only when deposits are managed, which is why the missing header
            // test below checks depositi first.
            Righe_fonte it(fonti[f], *m_r.righe[f], *m_r.causali, depositi ? m_r.testate[f] : nullptr);
            QString telaio_riga, desc_riga;
            // Fills the two variables from the line being read, so they are valid only until the
            // next call of Prossima.
            it.Leggi_riga([&](const Tabella &t) {
                telaio_riga = t.GetTrimString("TELAIO").toUpper();
                desc_riga = t.GetTrimString("DESC");
            });
            it.Scarti([&](Righe_fonte::Scarto s, const Riga_fonte &l) {
                if (s != Righe_fonte::Scarto::Causale)
                    return;
                avviso(QStringLiteral("ATTENZIONE ! Causale %1").arg(l.causale) +
                       QString::fromUtf8(kTesti_fonte[f][2]) + QString::number(l.numero) + QStringLiteral(" del ") +
                       dataTesto(l.data) + QStringLiteral(" inesistente o errata"));
            });
            // The start is left open on purpose of the balance: lines before the window must count
            // in the stock, and applica applies the start date itself.
            if (!it.Per_articolo(QStringLiteral("M"), modello, {}, m_r.a))
                continue;
            Riga_fonte l;
            while (it.Prossima(l)) {
                if (abbandonato(
                        [&] {
                            return QString::fromUtf8(kTesti_fonte[f][0]) + QString::number(l.numero) +
                                   QStringLiteral(" del ") + dataTesto(l.data);
                        },
                        1))
                    return false;
                const Segni_causale &s = segni(l.causale);
                int esito = 0;
                // A line without its header is reported in both cases, but its fate differs: with
                // one deposit requested its result is 0 and it is skipped, with all deposits it
                // still counts.
                if (depositi && !l.testata) {
                    avviso(QString::fromUtf8(kTesti_fonte[f][1]) + QString::number(l.numero) + QStringLiteral(" del ") +
                           dataTesto(l.data) + QStringLiteral(" inesistente."));
                }
                if (depositi && m_r.deposito > 0) {
                    esito = l.testata ? esitoDeposito(l) : 0;
                    if (esito == 0)
                        continue;
                }
                if (!m_r.telai)
                    continue;
                Tabella &t = *m_r.telai;
                t.SetOrder(1);
                t.SetSoftSeek(false);
                // The fields are compared again after the seek because pad cuts codes longer than
                // 20 characters, so two different codes could share a key. A line whose frame is
                // not in the table is left out.
                if (!t.Seek(pad(modello, 20) + pad(telaio_riga, 20)) ||
                    t.GetTrimString("CODICE").toUpper() != modello ||
                    t.GetTrimString("TELAIO").toUpper() != telaio_riga)
                    continue;
                const Telaio fr = leggiTelaio(t);
                if (!passaTelaio(fr))
                    continue;
                const double v = valore(fr);
                // The row is born with the first line that passes the filters, and its description
                // comes from that line, not from the frame record.
                auto [i, nuova] = righe.try_emplace(telaio_riga);
                Riga_inventario &g = i->second;
                if (nuova) {
                    g.telaio = telaio_riga;
                    g.desctel = desc_riga;
                    g.tipousati = tipoUsati(fr);
                    g.targa = fr.targa;
                }
                applica(g, s, l, v, esito);
            }
        }
        // Written only after all sources are read, so a model abandoned halfway leaves no partial
        // rows.
        for (auto &[telaio, g] : righe)
            scrivi(descupp, g);
        return true;
    }

    // One line on its frame's row: the progressives by the causal's signs,
    // the transfer rule, the value and the period counters.
    void applica(Riga_inventario &g, const Segni_causale &s, const Riga_fonte &l, double v, int esito)
    {
        // Applied to every line up to the end date, also those before the window; only the
        // counters at the end of the method are limited to it.
        const Effetto_riga e = Effetto_causale(s, l.quantita, l.valore);
        g.pro_car_qu += e.car_qu;
        g.pro_sca_qu += e.sca_qu;
        g.giacenza += e.giacenza;
        g.giacenza_i += e.giacenza_i;
        g.valore_i += e.valore_i;
        g.pro_car_va += e.car_va;
        g.pro_sca_va += e.sca_va;
        g.rotazione += e.rotazione;
        g.pro_car_qc += e.car_qc;
        if (s.data_car)
            g.data_u_car = l.data;
        if (s.data_sca)
            g.data_u_sca = l.data;
        const bool entra = esito == -1 && l.deposito_entrata == m_r.deposito;
        const bool esce = esito == -1 && l.deposito_uscita == m_r.deposito;
        // A transfer sets the stock instead of adding to it, as a frame is one piece. For a move
        // from deposit 3 to 5, an inventory of 3 ends at 0 and one of 5 at 1. If both deposits are
        // the same, leaving wins because it is tested first.
        if (esce) {
            g.giacenza = 0;
            g.pro_car_qu = 0;
        } else if (entra) {
            g.giacenza = 1;
            g.pro_car_qu = 1;
        }
        // Worked out again after each line, so the last one decides: with a value of 15000, stock
        // 1 gives cost 15000, and a later unload to 0 clears both the cost and the flag.
        if (g.giacenza > 0 && v != 0) {
            g.costotel = v;
            g.senzacosto = 0;
        } else {
            g.costotel = 0;
            g.senzacosto = g.giacenza > 0 ? 1 : 0;
        }
        // Both window dates are included.
        if (l.data < m_r.da || l.data > m_r.a)
            return;
        QString car_qta = s.car_qta.trimmed(), car_valore = s.car_valore.trimmed();
        // A causal may carry no load sign for a transfer, so one is supplied from the direction. A
        // leaving frame thus goes into the inflow counters with a minus, not into the outflow
        // ones; a sign set on the causal is kept.
        if (esito == -1 && car_qta.isEmpty())
            car_qta = entra ? QStringLiteral("+") : QStringLiteral("-");
        if (esito == -1 && car_valore.isEmpty())
            car_valore = entra ? QStringLiteral("+") : QStringLiteral("-");
        // Opening stock posted inside the window counts as inflow, which the query then takes off
        // again to get the stock before the window.
        g.entraper += Effetto_segno(car_qta, l.quantita) + Effetto_segno(s.giacenzain, l.quantita);
        g.entraval += Effetto_segno(car_valore, l.valore) + Effetto_segno(s.valorein, l.valore);
        g.esceper += Effetto_segno(s.sca_qta, l.quantita);
        g.esceval += Effetto_segno(s.sca_valore, l.valore);
    }

    void scrivi(const QString &descupp, const Riga_inventario &g)
    {
        Tabella &t = *m_r.inventario;
        // The new record becomes the current one, and the replacements below fill it before the
        // commit.
        t.AppendBlank();
        t.ReplaceString("DESCUPP", descupp);
        t.ReplaceString("TELAIO", g.telaio);
        t.ReplaceString("DESCTEL", g.desctel);
        t.ReplaceDate("DATA_U_CAR", g.data_u_car);
        t.ReplaceDate("DATA_U_SCA", g.data_u_sca);
        t.ReplaceDouble("GIACENZA_I", g.giacenza_i);
        t.ReplaceDouble("PRO_CAR_QU", g.pro_car_qu);
        t.ReplaceDouble("PRO_SCA_QU", g.pro_sca_qu);
        t.ReplaceDouble("COSTOTEL", g.costotel);
        t.ReplaceDouble("GIACENZA", g.giacenza);
        t.ReplaceDouble("VALORE_I", g.valore_i);
        t.ReplaceDouble("PRO_CAR_VA", g.pro_car_va);
        t.ReplaceDouble("PRO_SCA_VA", g.pro_sca_va);
        t.ReplaceDouble("PRO_CAR_QC", g.pro_car_qc);
        t.ReplaceDouble("ROTAZIONE", g.rotazione);
        t.ReplaceDouble("ENTRAPER", g.entraper);
        t.ReplaceDouble("ESCEPER", g.esceper);
        t.ReplaceDouble("ENTRAVAL", g.entraval);
        t.ReplaceDouble("ESCEVAL", g.esceval);
        t.ReplaceString("TIPOUSATI", g.tipousati);
        t.ReplaceDouble("DEPOSITO", g.deposito);
        t.ReplaceDouble("SENZACOSTO", g.senzacosto);
        t.ReplaceString("TARGA", g.targa);
        t.ReplaceDouble("IMPEGTEL", g.impegtel);
        t.ReplaceDouble("NRIF", g.nrif);
        t.ReplaceString("TRIF", g.trif);
        t.Commit();
        ++m_esito.telai;
    }

    const Richiesta_inventario_mezzi &m_r;
    Operazione_lunga *m_op = nullptr;
    Passo_operazione m_passo;
    bool m_periodo = false;
    QString m_marca;
    int m_ordine_officina = 0, m_ordine_contratti = 0, m_ordine_ordini = 0;
    // Per frame in upper case: the sum of TMD first, the sum of TIMP second, the order in which
    // valore reads them back.
    QHash<QString, std::pair<double, double>> m_officina;
    QHash<int, Segni_causale> m_segni;
    Esito_inventario_mezzi m_esito;
};

} // namespace

Nuova_tabella_lavoro Tracciato_inventario_mezzi(const QString &cartella, const QString &file)
{
    return Tracciato_lavoro(cartella, file, kCampi_inventario_mezzi, std::size(kCampi_inventario_mezzi));
}

QString Chiave_inventario_mezzi()
{
    // The same order as the ORDER BY of the detailed query.
    return QStringLiteral("DESCUPP+TELAIO");
}

double Valore_telaio(double costo, double costo_altro, double manodopera, double officina, int base)
{
    // The officina amount includes the labour, so the rest is split off first. With cost 10000,
    // other cost 500, labour 300 and officina 800, base 1 gives 10500, base 2 gives 10800, base 3
    // gives 11300, and any other base the plain 10000, not rounded.
    const double altra_officina = Arrotonda(2, officina - manodopera);
    switch (base) {
    case 1:
        return Arrotonda(2, costo + costo_altro);
    case 2:
        return Arrotonda(2, costo + altra_officina + manodopera);
    case 3:
        return Arrotonda(2, costo + altra_officina + manodopera + costo_altro);
    default:
        return costo;
    }
}

Esito_inventario_mezzi Calcola_inventario_mezzi(const Richiesta_inventario_mezzi &r)
{
    // The assertion disappears in builds without debug checks, so callers must guarantee these
    // four tables. The job sheets, contracts, orders and single line sources may be null and are
    // then skipped.
    Q_ASSERT(r.mezzi && r.telai && r.causali && r.inventario);
    Calcolo_mezzi c(r);
    return c.calcola();
}

QString Istruzione_inventario_mezzi(const QString &cartella, bool riepilogo, bool periodo, int giacenza)
{
    QString s;
    if (!riepilogo) {
        s = QStringLiteral("SELECT DESCUPP,TELAIO,DESCTEL,COSTOTEL,DATA_U_CAR,DATA_U_SCA,SENZACOSTO,TIPOUSATI,TARGA, "
                           "GIACENZA,IMPEGTEL,NRIF,TRIF,");
        // The opening stock is worked back from the totals at the end date by undoing the window.
        // A frame loaded before it and unloaded inside it gives 0 + 1 - 1 - 0 + 1 = 1. The aliases
        // give both modes the same column names.
        s += periodo ? QStringLiteral("(GIACENZA_I+PRO_CAR_QU-PRO_SCA_QU-ENTRAPER+ESCEPER) AS GIACENZA_I, "
                                      "0 AS VALORE_I, ENTRAPER AS PRO_CAR_QU, ENTRAVAL AS PRO_CAR_VA, "
                                      "ESCEPER AS PRO_SCA_QU, ESCEVAL AS PRO_SCA_VA ")
                     : QStringLiteral("GIACENZA_I, VALORE_I, PRO_CAR_QU, PRO_CAR_VA, PRO_SCA_QU, PRO_SCA_VA ");
    } else {
        // A reference belongs to one frame, so the summary puts constants in NRIF and TRIF to keep
        // the columns of the detail.
        s = QStringLiteral("SELECT DESCUPP, SUM(COSTOTEL) AS COSTOTEL,SUM(GIACENZA) AS GIACENZA,"
                           "SUM(IMPEGTEL) AS IMPEGTEL,SUM(0) AS NRIF,MAX('') AS TRIF,");
        s += periodo ? QStringLiteral("SUM(GIACENZA_I+PRO_CAR_QU-PRO_SCA_QU-ENTRAPER+ESCEPER) AS GIACENZA_I, "
                                      "SUM(0) AS VALORE_I, SUM(ENTRAPER) AS PRO_CAR_QU, SUM(ENTRAVAL) AS PRO_CAR_VA, "
                                      "SUM(ESCEPER) AS PRO_SCA_QU, SUM(ESCEVAL) AS PRO_SCA_VA, "
                                      "MAX(DATA_U_CAR) AS DATA_U_CAR, MAX(DATA_U_SCA) AS DATA_U_SCA, ")
                     : QStringLiteral("SUM(GIACENZA_I) AS GIACENZA_I, SUM(VALORE_I) AS VALORE_I, "
                                      "SUM(PRO_CAR_QU) AS PRO_CAR_QU, SUM(PRO_CAR_VA) AS PRO_CAR_VA, "
                                      "MAX(DATA_U_CAR) AS DATA_U_CAR, SUM(PRO_SCA_QU) AS PRO_SCA_QU, "
                                      "SUM(PRO_SCA_VA) AS PRO_SCA_VA, MAX(DATA_U_SCA) AS DATA_U_SCA, ");
        s += QStringLiteral("SUM(SENZACOSTO) AS SENZACOSTO ");
    }
    s += QStringLiteral("FROM ") + Percorso_tabella_sql(cartella, QStringLiteral("_MEZXINV")) + QLatin1Char(' ');
    // Only choice 1 is applied again here, because the period path does not filter on stock; other
    // choices add no condition.
    if (giacenza == 1)
        s += QStringLiteral(" WHERE (GIACENZA>0) ");
    // In a period, frames with no movement inside the window are dropped even when in stock. The
    // joining word depends on whether the stock condition has already opened the WHERE.
    if (periodo)
        s += QString(giacenza == 1 ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
             QStringLiteral(" ((ENTRAPER<>0) OR (ENTRAVAL<>0) OR (ESCEPER<>0) OR (ESCEVAL<>0)) ");
    s += riepilogo ? QStringLiteral("GROUP BY DESCUPP ORDER BY DESCUPP ") : QStringLiteral("ORDER BY DESCUPP,TELAIO ");
    return s;
}

} // namespace vorn
