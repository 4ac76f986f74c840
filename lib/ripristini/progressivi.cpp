/*
 * Clears the running figures of articles and vehicle models, and rebuilds them from the document
 * lines. Both jobs have the same shape: pick the fields, lock the tables whole, work out the new
 * figures in memory, and hand the records that differ to a Scrittura_calcolata, which
 * scriviProgressivi writes at the end. That writer knows each table by its position in the vector
 * it was built from, so the q_ indexes are taken as the tables are added. Leggi reads the record a
 * table stands on, so the table is positioned first. The rebuild adds to the stored figures and
 * clears nothing itself.
 */
#include "lib/ripristini/progressivi.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/fonti_righe.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/table/table_error.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace vorn {

namespace {

// The next of totale records shown (n counts them); false when the run
// was left.
bool passoRecord(Operazione_lunga &op, int &n, size_t totale)
{
    // The request to leave is tested before n moves on, so an item not started does not count in
    // the progress.
    if (op.abbandonato())
        return false;
    op.progresso(++n, int(totale));
    return true;
}

const QString kTitolo_azzera_progressivi = QStringLiteral(" Azzeramento progressivi ");
const QString kTitolo_aggiorna_progressivi = QStringLiteral(" Aggiornamento Progressivi");

// QTA1..32, COLORE1..32, TAGLIA1..32 of a DEPOSITI row.
std::vector<std::string> campiRigaProgressivi()
{
    // The order is a contract: QTA takes indexes 0 to 31, COLORE 32 to 63 and TAGLIA 64 to 95.
    // aggiornaVoci computes positions from it, and the zero rows of 96 figures rely on its length.
    std::vector<std::string> c;
    for (const char *p : {"QTA", "COLORE", "TAGLIA"})
        for (int i = 1; i <= 32; ++i)
            c.push_back(p + std::to_string(i));
    return c;
}

QString chiaveRigaProgressivi(const QString &tipo, const QString &codice)
{
    // The kind, then the code padded or cut to 20 places: "A" with "AB12" gives 21 characters, 16
    // of them spaces at the end.
    return tipo + codice.leftJustified(20, QLatin1Char(' '), true);
}

// The item's DEPOSITI rows (tipo + code), the table on the first order.
template <class F> void righeProgressivi(Tabella &d, const QString &tipo, const QString &codice, F &&f)
{
    // codice must come in trimmed and in upper case, as the loop compares it so with the record.
    // The soft seek lands on the first possible row, and the walk stops at the first row of
    // another kind or code. f is called with the table standing on the row, which lets it use
    // Leggi; it must not move the table, or Skip would go on from elsewhere.
    if (d.IndexOrd() != 1)
        d.SetOrder(1);
    d.SetSoftSeek(true);
    d.Seek(chiaveRigaProgressivi(tipo, codice));
    d.SetSoftSeek(false);
    for (; !d.Eof() && d.GetTrimString("TIPO") == tipo && d.GetTrimString("CODICE").toUpper() == codice; d.Skip(1))
        f(d.RecNo());
}

// Turns the writer's outcome into the caller's. Scritto leaves e.stato as it came in and counts
// the changed records; the item count gathered before in e.articoli is kept in the other cases
// too.
Esito_progressivi scriviProgressivi(Scrittura_calcolata &s, Operazione_lunga &op, const QString &documento,
                                    Esito_progressivi e)
{
    QString errore;
    switch (s.Scrivi(documento, op, &errore)) {
    case Scrittura_calcolata::Esito::Scritto:
        e.scritti = int(s.Cambi());
        break;
    case Scrittura_calcolata::Esito::Abbandonato:
        e.stato = Esito_progressivi::Stato::Abbandonato;
        break;
    case Scrittura_calcolata::Esito::Bloccato:
        e.stato = Esito_progressivi::Stato::Bloccato;
        break;
    case Scrittura_calcolata::Esito::Errore:
        e.stato = Esito_progressivi::Stato::Errore;
        e.errore = errore;
        break;
    }
    return e;
}

} // namespace

// The third value steers azzeraVoci: 'D' fields are cleared to an empty date, 'N' and 'L' fields
// to 0. Campi_azzeramento_mezzi is derived from these entries, so a field added here appears for
// vehicle models too unless it is left out there.
const std::vector<Campo_azzeramento> &Campi_azzeramento_articoli()
{
    static const std::vector<Campo_azzeramento> c{
        {"Giacenza Iniziale", "GIACENZA_I", 'N', true},
        {"Valore Iniziale", "VALORE_I", 'N', true},
        {"Giacenza", "GIACENZA", 'N', true},
        {"Impegnato", "IMPEGNATO", 'N', true},
        {"Ordinato", "ORDINATO", 'N', true},
        {"Carico a Qtà", "PRO_CAR_QU", 'N', true},
        {"Carico a Qtà x Costo Medio", "PRO_CAR_QC", 'N', true},
        {"Carico a Valore", "PRO_CAR_VA", 'N', true},
        {"Data ultimo Carico", "DATA_U_CAR", 'D', true},
        {"Scarico a Qtà", "PRO_SCA_QU", 'N', true},
        {"Scarico a Valore", "PRO_SCA_VA", 'N', true},
        {"Data ultimo Scarico", "DATA_U_SCA", 'D', true},
        {"Rotazione", "ROTAZIONE", 'L', true},
        {"Venduto anno precedente", "MEDIASETT", 'N', false},
        {"Data aggiornamento listino", "DATAAGG", 'D', false},
        {"Venduto", "SCA_ULT_PE", 'N', true},
        {"Impegnato Officina", "IMPE_PROD", 'N', true},
        {"Data Costo Ultimo", "DATA_U_COS", 'D', true},
        {"Data Vecchio Costo", "DATA_C_OLD", 'D', true},
        {"Data Costo Ordinato", "DATA_C_ORD", 'D', true},
        {"Data Consegna Ordinato", "DATA_O_CON", 'D', true},
    };
    return c;
}

const std::vector<Campo_azzeramento> &Campi_azzeramento_mezzi()
{
    // Drops four of the 21 article fields, which leaves 17. The list is built once, at the first
    // call, and the reference returned stays valid.
    static const std::vector<Campo_azzeramento> c = [] {
        std::vector<Campo_azzeramento> m;
        for (Campo_azzeramento x : Campi_azzeramento_articoli()) {
            const std::string f = x.campo;
            if (f == "MEDIASETT" || f == "DATAAGG" || f == "SCA_ULT_PE" || f == "IMPE_PROD")
                continue;
            x.spuntato = true;
            m.push_back(x);
        }
        return m;
    }();
    return c;
}

namespace {

// The reset of the items of one kind: their ticked fields, the frames'
// (the same fields where a frame has them, DEPOSITO with the stock and
// IMPECONTR with the commitment) and, with the stock, their DEPOSITI rows
// (every row of an article, the first of a vehicle model).
Esito_progressivi azzeraVoci(const QString &tipo, Tabella &voci, Tabella *telai, Tabella *depositi,
                             std::vector<uint32_t> record, const std::vector<std::string> &campi,
                             Avanzamento *avanzamento, const Selezione_progressivi &seleziona = {})
{
    Esito_progressivi e;
    Operazione_lunga op(avanzamento, kTitolo_azzera_progressivi, true);
    const bool mezzi = tipo == u"M";
    op.domanda(mezzi ? QStringLiteral("Si vuole abbandonare ?")
                     : QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
    const auto scelto = [&campi](const char *c) { return std::find(campi.begin(), campi.end(), c) != campi.end(); };
    // a and t describe the tables and stay here after copies of them go into the writer, because
    // the zero figures below are sized from their lists. A field not chosen, or not in the table,
    // enters neither list and is left as it is.
    Tabella_calcolata a{.tabella = &voci}, t{.tabella = telai};
    for (const Campo_azzeramento &c : mezzi ? Campi_azzeramento_mezzi() : Campi_azzeramento_articoli()) {
        if (!scelto(c.campo) || !voci.FieldNum(c.campo))
            continue;
        if (c.tipo == 'D') {
            a.date.push_back(c.campo);
        } else {
            a.numeri.push_back(c.campo);
            a.decimali.push_back(c.tipo == 'L' ? 0 : -1);
        }
    }
    if (telai) {
        for (const char *c : {"GIACENZA_I", "VALORE_I", "GIACENZA", "IMPEGNATO", "PRO_CAR_QU", "PRO_CAR_VA",
                              "DATA_U_CAR", "PRO_SCA_QU", "PRO_SCA_VA", "DATA_U_SCA"}) {
            if (!scelto(c) || !telai->FieldNum(c))
                continue;
            if (std::strncmp(c, "DATA", 4) == 0) {
                t.date.push_back(c);
                continue;
            }
            t.numeri.push_back(c);
            t.decimali.push_back(-1);
            const char *con = std::strcmp(c, "GIACENZA") == 0    ? "DEPOSITO"
                              : std::strcmp(c, "IMPEGNATO") == 0 ? "IMPECONTR"
                                                                 : nullptr;
            if (con && telai->FieldNum(con)) {
                t.numeri.push_back(con);
                t.decimali.push_back(0);
            }
        }
        if (t.numeri.empty() && t.date.empty())
            telai = nullptr; // only model fields: the frames are not visited
    }
    if (!scelto("GIACENZA"))
        depositi = nullptr;
    std::vector<Tabella_calcolata> tabelle{a};
    // The index is the size before the table is added. With models, frames and depositories the
    // indexes are 0, 1 and 2; if the frames are not visited, DEPOSITI moves to 1 and q_telai is
    // not used.
    const size_t q_telai = tabelle.size();
    if (telai)
        tabelle.push_back(t);
    const size_t q_depositi = tabelle.size();
    if (depositi)
        tabelle.push_back({.tabella = depositi, .numeri = campiRigaProgressivi(), .decimali = {}});
    Scrittura_calcolata s(std::move(tabelle));

    if (!mezzi)
        op.mostra(QStringLiteral(" Verifica Lock Tabelle in corso. Attendere ..."));
    Blocchi_documento blocco;
    // The tables are locked in the order items, frames, DEPOSITI, the one aggiornaVoci follows
    // too; two runs taking them in opposite orders could wait for each other. Refresh comes after
    // the locks, so what is read next is what the other stations left.
    for (Tabella *x : {&voci, telai, depositi})
        if (x)
            blocco.Tabella_intera(*x);
    if (!blocco.Prendi()) {
        e.stato = Esito_progressivi::Stato::Bloccato;
        return e;
    }
    for (Tabella *x : {&voci, telai, depositi})
        if (x)
            x->Refresh();
    // The choice of records can also be made here, under the locks: seleziona fills record, which
    // is why that parameter is a copy. If it fails nothing has been queued, and apertura marks
    // this error apart from a failed write.
    if (seleziona) {
        op.mostra(QStringLiteral(" Elaborazione dati in corso. Attendere ..."));
        if (!seleziona(record, e.errore)) {
            e.stato = Esito_progressivi::Stato::Errore;
            e.apertura = true;
            return e;
        }
    }
    if (!mezzi && !record.empty())
        op.mostra(QStringLiteral(" Ripristino dati in corso. Attendere ..."));
    // A row is compared with its zero figures and queued only if it differs, so a row already
    // clear costs no write. Empty QDate values stand for the cleared dates.
    const Figure zero_a{std::vector<double>(a.numeri.size(), 0.0), std::vector<QDate>(a.date.size())};
    const Figure zero_t{std::vector<double>(t.numeri.size(), 0.0), std::vector<QDate>(t.date.size())};
    const Figure zero_d{std::vector<double>(96, 0.0), {}};
    int n = 0;
    bool lasciato = false;
    for (uint32_t r : record) {
        // Esc keeps the items finished before it: they are written to the end.
        if (!passoRecord(op, n, record.size())) {
            lasciato = true;
            // This comes before the write, which takes the same op and could otherwise end as
            // Abbandonato.
            op.senza_abbandono();
            break;
        }
        voci.Go(r);
        if (voci.Eof() || voci.IsDeleted())
            continue;
        const QString codice = voci.GetTrimString("CODICE").toUpper();
        if (!(s.Leggi(0) == zero_a))
            s.Cambia(0, r, zero_a);
        if (telai) {
            telai->SetOrder(1);
            telai->SetSoftSeek(true);
            // The frames' key begins with the model code in 20 places, so the soft seek on the
            // code alone finds the first frame, and the walk goes on while the code stays the
            // same.
            telai->Seek(codice.leftJustified(20, QLatin1Char(' '), true));
            telai->SetSoftSeek(false);
            for (; !telai->Eof() && telai->GetTrimString("CODICE").toUpper() == codice; telai->Skip(1)) {
                op.mostra(QStringLiteral(" Azzeramento in corso ...    Codice : ") + voci.GetString("CODICE") +
                          QStringLiteral(" Telaio : ") + telai->GetString("TELAIO"));
                if (!(s.Leggi(q_telai) == zero_t))
                    s.Cambia(q_telai, telai->RecNo(), zero_t);
            }
        }
        if (depositi) {
            bool primo = true;
            righeProgressivi(*depositi, tipo, codice, [&](uint32_t d) {
                // For a model the first row alone is cleared; primo turns false after the first
                // row even if that row was already zero, so the second does not take its place.
                if ((primo || !mezzi) && !(s.Leggi(q_depositi) == zero_d))
                    s.Cambia(q_depositi, d, zero_d);
                primo = false;
            });
        }
        ++e.articoli;
    }
    e = scriviProgressivi(s, op, kTitolo_azzera_progressivi.trimmed(), e);
    // lasciato tells the caller that Esc cut the list short but the part before it was written;
    // with a lock or a write that failed it stays false.
    e.lasciato = lasciato && e.stato == Esito_progressivi::Stato::Scritto;
    return e;
}

} // namespace

// Articles have no frames, so the frame table is null. This form takes a ready list; the other
// starts from an empty one and has seleziona fill it.
Esito_progressivi Azzera_progressivi_articoli(Tabella &articoli, Tabella *depositi, const std::vector<uint32_t> &record,
                                              const std::vector<std::string> &campi, Avanzamento *avanzamento)
{
    return azzeraVoci(QStringLiteral("A"), articoli, nullptr, depositi, record, campi, avanzamento);
}

Esito_progressivi Azzera_progressivi_articoli(Tabella &articoli, Tabella *depositi,
                                              const Selezione_progressivi &seleziona,
                                              const std::vector<std::string> &campi, Avanzamento *avanzamento)
{
    return azzeraVoci(QStringLiteral("A"), articoli, nullptr, depositi, {}, campi, avanzamento, seleziona);
}

Esito_progressivi Azzera_progressivi_mezzi(Tabella &mezzi, Tabella &telai, Tabella &depositi,
                                           const std::vector<uint32_t> &record, const std::vector<std::string> &campi,
                                           Avanzamento *avanzamento)
{
    return azzeraVoci(QStringLiteral("M"), mezzi, &telai, &depositi, record, campi, avanzamento);
}

Gestioni_progressivi Leggi_gestioni_progressivi(Tabella &tab_mag)
{
    // Reads one record only, the first. An empty table gives the default Gestioni_progressivi, and
    // a field the table lacks counts as no, as does a value other than S or s.
    Gestioni_progressivi g;
    tab_mag.Refresh();
    tab_mag.GoTop();
    if (tab_mag.Eof())
        return g;
    const auto si = [&tab_mag](const char *campo) {
        return tab_mag.FieldNum(campo) && tab_mag.GetTrimString(campo).toUpper() == u"S";
    };
    g.depositi = si("DEPOSITI");
    g.colori = si("COLORI");
    g.taglie = si("TAGLIE");
    return g;
}

namespace {

// The figures of one item (or frame) the rebuild moves, in memory, rounded
// as the record stores them after every move.
class Campi_figure
{
public:
    // Keeps only the fields the table has, so one list of names serves tables of different
    // structure: a missing one gets no position, and the methods below then do nothing or give 0.
    // The names are kept as pointers, not copied, so they must outlive the object; the callers
    // pass literals and the result of Campo_costo_medio.
    Campi_figure(const Tabella &t, std::initializer_list<const char *> numeri,
                 std::initializer_list<const char *> date = {"DATA_U_CAR", "DATA_U_SCA"})
    {
        for (const char *c : numeri) {
            const int f = t.FieldNum(c);
            if (f == 0)
                continue;
            m_campi.push_back(c);
            m_decimali.push_back(t.FieldDecimals(f));
        }
        for (const char *c : date)
            if (t.FieldNum(c))
                m_date.push_back(c);
    }
    // The fields go out in the order of m_campi and m_date, so a Figure read through the writer
    // has its values at the positions Indice and Data return. m_decimali runs parallel to m_campi.
    Tabella_calcolata Calcolata(Tabella &t) const
    {
        Tabella_calcolata c{.tabella = &t};
        for (size_t i = 0; i < m_campi.size(); ++i) {
            c.numeri.push_back(m_campi[i]);
            c.decimali.push_back(m_decimali[i]);
        }
        for (const char *d : m_date)
            c.date.push_back(d);
        return c;
    }
    int Indice(const char *campo) const
    {
        for (size_t i = 0; i < m_campi.size(); ++i)
            if (std::strcmp(m_campi[i], campo) == 0)
                return int(i);
        return -1;
    }
    int Data(const char *campo) const
    {
        for (size_t i = 0; i < m_date.size(); ++i)
            if (std::strcmp(m_date[i], campo) == 0)
                return int(i);
        return -1;
    }
    double Arrotonda(int i, double v) const
    {
        // Rounds half away from zero at the field's own decimals: with 1 decimal, 1.25 becomes
        // 12.5, then 13, then 1.3, and -1.25 becomes -1.3.
        const double p = std::pow(10.0, m_decimali[size_t(i)]);
        return std::round(v * p) / p;
    }
    // A move of the posting on the figures.
    void Muovi(Figure &f, const Mosse_riga::Numero &m) const
    {
        // With 2 decimals, two moves of 0.004 leave 0.00; rounded once at the end they would give
        // 0.01 and differ from a record stored after each move.
        const int k = Indice(m.campo);
        if (k >= 0)
            f.numeri[size_t(k)] = Arrotonda(k, f.numeri[size_t(k)] + m.delta);
    }
    void Poni(Figure &f, const char *campo, double v) const
    {
        const int k = Indice(campo);
        if (k >= 0)
            f.numeri[size_t(k)] = Arrotonda(k, v);
    }
    void Data(Figure &f, const char *campo, const QDate &d) const
    {
        const int k = Data(campo);
        if (k >= 0)
            f.date[size_t(k)] = d;
    }
    double Valore(const Figure &f, const char *campo) const
    {
        const int k = Indice(campo);
        return k >= 0 ? f.numeri[size_t(k)] : 0.0;
    }

private:
    std::vector<const char *> m_campi, m_date;
    std::vector<int> m_decimali;
};

// The texts are kept as char pointers and turned to QString with fromUtf8 where used, because they
// hold characters outside ASCII. righe and testate are references: the caller's tables must stay
// open for the whole run.
struct Sorgente_progressivi
{
    Fonte_righe fonte;
    Tabella &righe, &testate;
    const char *riga_testo;       // " Registrazione N° "
    const char *causale_di;       // " della Registrazione n° "
    const char *testata_mancante; // "ATTENZIONE ! Registrazione n° "
};

// A frame of the model being rebuilt: found in MEZZITEL or to append.
struct Telaio_progressivi
{
    // 0 means the frame is not in MEZZITEL and will be appended. prima is kept beside ora so that
    // a frame already there is written only if it really moved.
    uint32_t record = 0;
    QString descrizione;
    Figure prima, ora;
};

struct Voci_progressivi
{
    QString tipo; // "A", "M"
    Tabella &voci, &causali, &depositi;
    Tabella *telai; // MEZZITEL for the vehicle models
    std::vector<Sorgente_progressivi> sorgenti;
};

// The rebuild of the items of one kind: every accepted line moves the
// item's figures (and its frame's, and its DEPOSITI row) in memory as the
// posting would, then what changed is written in one bracket.
Esito_progressivi aggiornaVoci(const Voci_progressivi &v, const std::vector<uint32_t> &record, Gestioni_progressivi g,
                               Avanzamento *avanzamento, const std::function<void(const QString &)> &avviso)
{
    Esito_progressivi e;
    Operazione_lunga op(avanzamento, kTitolo_aggiorna_progressivi, true);
    const QString &tipo = v.tipo;
    const bool articoli = tipo == u"A";
    // Colours and sizes are switched off for vehicle models whatever g says, so DEPOSITI is used
    // for them only with the depository handling on.
    if (!articoli)
        g.colori = g.taglie = false;
    const char *medio = Campo_costo_medio(tipo);
    const Campi_figure campi(v.voci, {"PRO_CAR_QU", "PRO_SCA_QU", "GIACENZA", "GIACENZA_I", "VALORE_I", "ROTAZIONE",
                                      "PRO_CAR_VA", "PRO_SCA_VA", "PRO_CAR_QC", "SCA_ULT_PE", medio});
    std::unique_ptr<Campi_figure> campi_telaio;
    const bool con_depositi = g.depositi || g.colori || g.taglie;
    std::vector<Tabella_calcolata> tabelle{campi.Calcolata(v.voci)};
    const size_t q_depositi = tabelle.size();
    if (con_depositi)
        tabelle.push_back({.tabella = &v.depositi, .numeri = campiRigaProgressivi(), .decimali = {}});
    const size_t q_telai = tabelle.size();
    if (v.telai) {
        campi_telaio = std::make_unique<Campi_figure>(
            *v.telai, std::initializer_list<const char *>{"PRO_CAR_QU", "PRO_SCA_QU", "GIACENZA", "GIACENZA_I",
                                                          "VALORE_I", "PRO_CAR_VA", "PRO_SCA_VA", "COSTO", "DEPOSITO"});
        tabelle.push_back(campi_telaio->Calcolata(*v.telai));
    }
    Scrittura_calcolata s(std::move(tabelle));

    // One lock order for every writer of these tables (items, frames,
    // depositories), against deadlocks; the items were listed before, their
    // figures are worked out under the locks.
    Blocchi_documento blocco;
    blocco.Tabella_intera(v.voci);
    if (v.telai)
        blocco.Tabella_intera(*v.telai);
    if (con_depositi)
        blocco.Tabella_intera(v.depositi);
    if (!blocco.Prendi()) {
        e.stato = Esito_progressivi::Stato::Bloccato;
        return e;
    }
    for (Tabella *x : {&v.voci, &v.causali, &v.depositi, v.telai})
        if (x)
            x->Refresh();
    for (const Sorgente_progressivi &so : v.sorgenti) {
        so.righe.Refresh();
        so.testate.Refresh();
    }

    const auto data_testo = [](const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    const auto documento = [&](const Sorgente_progressivi &so, const Riga_fonte &l) {
        return QString::fromUtf8(so.testata_mancante) + QString::number(l.numero) + QStringLiteral(" del ") +
               data_testo(l.data);
    };
    Passo_operazione passo;
    int n = 0;
    // Esc keeps the items finished before it (written to the end); the one
    // being read is left as it was and not counted.
    bool lasciato = false;
    for (uint32_t r : record) {
        if (!passoRecord(op, n, record.size())) {
            lasciato = true;
            break;
        }
        v.voci.Go(r);
        if (v.voci.Eof() || v.voci.IsDeleted())
            continue;
        const QString codice = v.voci.GetTrimString("CODICE").toUpper();
        // The moves start from the stored figures, not from zero: lines already counted in them
        // would be counted twice, so a full rebuild needs the figures cleared first.
        const Figure prima = s.Leggi(0);
        Figure f = prima;
        // The row the posting finds (or appends): the first of the key.
        uint32_t riga_deposito = 0;
        Figure dep_prima{std::vector<double>(96, 0.0), {}};
        if (con_depositi) {
            // riga_deposito stays 0 if the item has no row; dep_prima is then 96 zeros and a row
            // is appended later, if a move makes it differ. Further rows of the same key are
            // neither read nor changed.
            righeProgressivi(v.depositi, tipo, codice, [&](uint32_t d) {
                if (riga_deposito == 0) {
                    riga_deposito = d;
                    dep_prima = s.Leggi(q_depositi);
                }
            });
        }
        Figure dep = dep_prima;
        std::map<QString, Telaio_progressivi> telai;
        bool postato = false;

        for (const Sorgente_progressivi &so : v.sorgenti) {
            const bool ricevute = so.fonte == Fonte_righe::Ricevute;
            Tabella *testate = ricevute || g.depositi ? &so.testate : nullptr;
            Righe_fonte righe(so.fonte, so.righe, v.causali, testate);
            int colore = 0, taglia = 0;
            QString telaio, descrizione;
            double netto = 0;
            const bool ha_colore = so.righe.FieldNum("COLORE") > 0, ha_taglia = so.righe.FieldNum("TAGLIA") > 0;
            // Colour, size, frame and net cost are taken from the line's own record here, into
            // locals that the loop below reads for the same line. A source without COLORE or
            // TAGLIA gives 0, and the frame's values are read just for vehicle models.
            righe.Leggi_riga([&](const Tabella &x) {
                colore = ha_colore ? int(x.GetDouble("COLORE")) : 0;
                taglia = ha_taglia ? int(x.GetDouble("TAGLIA")) : 0;
                if (v.telai) {
                    telaio = x.GetTrimString("TELAIO").toUpper();
                    descrizione = x.GetTrimString("DESC");
                    netto = x.GetDouble(Descrizione_fonte(so.fonte).valore) > 0
                                ? Importo_riga_record(x, 1, x.GetTrimString("ARTICOLO"), 1)
                                : 0.0;
                }
            });
            righe.Scarti([&](Righe_fonte::Scarto sc, const Riga_fonte &l) {
                if (!avviso)
                    return;
                if (sc == Righe_fonte::Scarto::Causale)
                    avviso(QStringLiteral("ATTENZIONE ! Causale ") + QString::number(l.causale) +
                           QString::fromUtf8(so.causale_di) + QString::number(l.numero) + QStringLiteral(" del ") +
                           data_testo(l.data) + QStringLiteral(" inesistente o errata"));
                else
                    avviso(documento(so, l) + QStringLiteral(" inesistente."));
            });
            if (!righe.Per_articolo(tipo, codice))
                continue;
            Riga_fonte l;
            while (righe.Prossima(l)) {
                if (passo.abbandonato(
                        op,
                        [&] {
                            return QString::fromUtf8(so.riga_testo) + QString::number(l.numero) +
                                   QStringLiteral(" del ") + data_testo(l.data);
                        },
                        1)) {
                    // The figures worked out so far for this item live in locals; leaving both
                    // loops before Cambia drops them, so a half-read item is not written.
                    lasciato = true;
                    break;
                }
                // This is only a warning: the line goes on and is counted.
                if (testate && !ricevute && !l.testata && avviso)
                    avviso(documento(so, l) + QStringLiteral(" inesistente."));
                postato = true;
                Riga_magazzino m;
                m.quantita = l.quantita;
                m.valore = l.valore;
                m.data = l.data;
                m.depositi = g.depositi;
                m.deposito_entrata = g.depositi ? l.deposito_entrata : 0;
                m.deposito_uscita = g.depositi ? l.deposito_uscita : 0;
                m.colore_attivo = g.colori;
                m.colore = colore;
                m.taglia_attiva = g.taglie;
                m.taglia = taglia;
                m.costo_riga = netto;
                // The signs come from the record v.causali stands on, so nothing may move that
                // table between Prossima and this line.
                const Segni_causale segni = Segni_della_causale(v.causali);
                const Mosse_riga mosse = Mosse_progressivi(true, segni, tipo, m);
                for (int i = 0; i < mosse.n_numeri; ++i)
                    campi.Muovi(f, mosse.numeri[i]);
                if (mosse.data_car)
                    campi.Data(f, "DATA_U_CAR", l.data);
                if (mosse.data_sca)
                    campi.Data(f, "DATA_U_SCA", l.data);
                // Comes after the moves: the average is worked out from sums that already contain
                // this line.
                if (mosse.costo_medio)
                    campi.Poni(f, medio,
                               Costo_medio_da_somme(campi.Valore(f, "PRO_CAR_VA"), campi.Valore(f, "VALORE_I"),
                                                    campi.Valore(f, "PRO_CAR_QC"), campi.Valore(f, "GIACENZA_I")));
                if (con_depositi) {
                    for (int i = 0; i < mosse.n_depositi; ++i) {
                        const Mosse_riga::Deposito &x = mosse.depositi[i];
                        // quale picks the block and numero, counted from 1, the place in it: 'Q' 5
                        // gives index 4, 'C' 3 gives 34, and the third kind with 2 gives 65. The
                        // results are kept at 3 decimals.
                        const size_t k = size_t((x.quale == 'Q' ? 0 : x.quale == 'C' ? 32 : 64) + x.numero - 1);
                        dep.numeri[k] = std::round((dep.numeri[k] + x.delta) * 1000) / 1000;
                    }
                }
                if (!v.telai)
                    continue;
                // The model's own figures have moved by now; without a frame code only the frame's
                // part is skipped.
                if (telaio.isEmpty()) {
                    if (avviso)
                        avviso(documento(so, l) + QStringLiteral(" : Codice ") + codice +
                               QStringLiteral(" senza Telaio specificato."));
                    continue;
                }
                // Each frame is looked up in MEZZITEL once per model, at its first line; the later
                // lines go on from ora in the map. Without this a second line would start again
                // from the stored figures and lose the first.
                auto it = telai.find(telaio);
                if (it == telai.end()) {
                    Telaio_progressivi nuovo;
                    nuovo.descrizione = descrizione;
                    Tabella &mt = *v.telai;
                    mt.SetOrder(1);
                    mt.SetSoftSeek(false);
                    if (mt.Seek(codice.leftJustified(20, QLatin1Char(' '), true) +
                                telaio.leftJustified(20, QLatin1Char(' '), true)) &&
                        mt.GetTrimString("TELAIO").toUpper() == telaio &&
                        mt.GetTrimString("CODICE").toUpper() == codice) {
                        nuovo.record = mt.RecNo();
                        nuovo.prima = s.Leggi(q_telai);
                    } else {
                        nuovo.prima = {std::vector<double>(s.Leggi(q_telai).numeri.size(), 0.0),
                                       std::vector<QDate>(s.Leggi(q_telai).date.size())};
                    }
                    nuovo.ora = nuovo.prima;
                    it = telai.emplace(telaio, std::move(nuovo)).first;
                }
                Figure &ft = it->second.ora;
                const Mosse_telaio mt = Mosse_del_telaio(true, segni, m);
                for (int i = 0; i < mt.n_numeri; ++i)
                    campi_telaio->Muovi(ft, mt.numeri[i]);
                if (mt.costo)
                    campi_telaio->Poni(ft, "COSTO", netto);
                if (mt.data_car)
                    campi_telaio->Data(ft, "DATA_U_CAR", l.data);
                if (mt.data_sca)
                    campi_telaio->Data(ft, "DATA_U_SCA", l.data);
                if (mt.deposito)
                    campi_telaio->Poni(ft, "DEPOSITO", m.deposito_entrata);
            }
            if (lasciato)
                break;
        }
        if (lasciato)
            break;
        // Counts the items with at least one posted line, even if their figures came out the same
        // as before.
        if (postato)
            ++e.articoli;
        if (!(f == prima))
            s.Cambia(0, r, f);
        if (con_depositi && !(dep == dep_prima)) {
            if (riga_deposito) {
                s.Cambia(q_depositi, riga_deposito, dep);
            } else {
                Tabella &d = v.depositi;
                // Accoda gets the key, a test that tells whether a record is already this row, and
                // the function that fills the key fields of a new one. The lambdas hold tipo and
                // codice by value, because Scrivi runs when this pass of the loop is over.
                s.Accoda(q_depositi,
                         {chiaveRigaProgressivi(tipo, codice),
                          [&d, tipo, codice] {
                              return d.GetTrimString("TIPO") == tipo && d.GetTrimString("CODICE").toUpper() == codice;
                          },
                          [&d, tipo, codice] {
                              d.ReplaceString("TIPO", tipo);
                              d.ReplaceString("CODICE", codice);
                          }},
                         dep);
            }
        }
        for (auto &[telaio, x] : telai) {
            // A frame already in MEZZITEL is written only if it changed, while a new one is added
            // even if its figures are all zero. telaio is captured below through an initializer
            // since it is a structured binding.
            if (x.record) {
                if (!(x.ora == x.prima))
                    s.Cambia(q_telai, x.record, x.ora);
                continue;
            }
            // A frame not yet in MEZZITEL under the model is added with it.
            Tabella &mt = *v.telai;
            s.Accoda(
                q_telai,
                {codice.leftJustified(20, QLatin1Char(' '), true) + telaio.leftJustified(20, QLatin1Char(' '), true),
                 [&mt, codice, telaio = telaio] {
                     return mt.GetTrimString("CODICE").toUpper() == codice &&
                            mt.GetTrimString("TELAIO").toUpper() == telaio;
                 },
                 [&mt, codice, telaio = telaio, desc = x.descrizione] {
                     mt.ReplaceString("CODICE", codice);
                     mt.ReplaceString("TELAIO", telaio);
                     mt.ReplaceString("DESC", desc);
                 }},
                x.ora);
        }
    }
    if (lasciato)
        op.senza_abbandono();
    e = scriviProgressivi(s, op, kTitolo_aggiorna_progressivi.trimmed(), e);
    e.lasciato = lasciato && e.stato == Esito_progressivi::Stato::Scritto;
    return e;
}

} // namespace

namespace {

// The stock movements, invoices and DDTs: the sources of both kinds.
std::vector<Sorgente_progressivi> sorgentiDocumenti(Tabella &movdet, Tabella &movmag, Tabella &fatmov, Tabella &fatture,
                                                    Tabella &bolmov, Tabella &bolle)
{
    // aggiornaVoci reads the sources one after the other in this order for each item. The tables
    // are held by reference, so what is passed here must outlive the returned vector.
    return {
        {Fonte_righe::Movimenti, movdet, movmag, " Registrazione N° ", " della Registrazione n° ",
         "ATTENZIONE ! Registrazione n° "},
        {Fonte_righe::Fatture, fatmov, fatture, " Documento N° ", " del Documento n° ", "ATTENZIONE ! Documento n° "},
        {Fonte_righe::Ddt, bolmov, bolle, " DDT N° ", " del DDT n° ", "ATTENZIONE ! DDT n° "}};
}

} // namespace

Esito_progressivi Aggiorna_progressivi_articoli(const Tabelle_progressivi &t, const std::vector<uint32_t> &record,
                                                Gestioni_progressivi g, Avanzamento *avanzamento,
                                                const std::function<void(const QString &)> &avviso)
{
    Voci_progressivi v{
        QStringLiteral("A"), t.articoli, t.causali,
        t.depositi,          nullptr,    sorgentiDocumenti(t.movdet, t.movmag, t.fatmov, t.fatture, t.bolmov, t.bolle)};
    // Receipts are a source for articles only; the models are built from the three document
    // sources.
    v.sorgenti.push_back({Fonte_righe::Ricevute, t.ricmov, t.ricevute, " Ricevuta N° ", " della Ricevuta n° ",
                          "ATTENZIONE ! Ricevuta n° "});
    return aggiornaVoci(v, record, g, avanzamento, avviso);
}

Esito_progressivi Aggiorna_progressivi_mezzi(const Tabelle_progressivi_mezzi &t, const std::vector<uint32_t> &record,
                                             bool depositi, Avanzamento *avanzamento,
                                             const std::function<void(const QString &)> &avviso)
{
    return aggiornaVoci({QStringLiteral("M"), t.mezzi, t.causali, t.depositi, &t.telai,
                         sorgentiDocumenti(t.movdet, t.movmag, t.fatmov, t.fatture, t.bolmov, t.bolle)},
                        record, {.depositi = depositi}, avanzamento, avviso);
}

} // namespace vorn
