#include "lib/statistiche/analisi/riepilogo_giornaliero.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"

#include <QHash>

#include <array>
#include <map>

namespace vorn {

namespace {

constexpr int kGeneri = 5;
const QString kInesistente = QStringLiteral("*** inesistente ***");

// ---------------------------------------------------------------- tables

std::vector<Campo_analisi> campi_causali(Tipo_riepilogo t)
{
    std::vector<Campo_analisi> c{{"CAUSALE", 'N', 3, 0}, {"DESCCAU", 'C', 30, 0}};
    for (const char *n : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
        c.push_back({n, 'N', 15, 2});
    const bool tutti = t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt;
    if (tutti)
        c.insert(c.end(), {{"TPRO", 'N', 15, 2}, {"TCON", 'N', 15, 2}, {"TCOL", 'N', 6, 0}});
    c.insert(c.end(), {{"TNUM", 'N', 6, 0}, {"TCOS", 'N', 15, 2}, {"TRIC", 'N', 15, 2}, {"NOCOS", 'C', 1, 0}});
    if (t == Tipo_riepilogo::Ordini)
        c.push_back({"TPRO", 'N', 15, 2});
    return c;
}

std::vector<Campo_analisi> campi_quantita(Tipo_riepilogo t)
{
    std::vector<Campo_analisi> c{{"TIPO", 'C', 1, 0},    {"UM", 'C', 2, 0},     {"QTA", 'N', 13, 3},
                                 {"QTASM", 'N', 13, 3},  {"QTAOM", 'N', 13, 3}, {"QTAGAR", 'N', 13, 3},
                                 {"QTATOT", 'N', 13, 3}, {"TMER", 'N', 15, 2}};
    if (t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt)
        c.insert(c.end(), {{"TPRO", 'N', 15, 2}, {"TCOL", 'N', 6, 0}});
    c.insert(c.end(), {{"TCOS", 'N', 15, 2}, {"TRIC", 'N', 15, 2}, {"NOCOS", 'C', 1, 0}});
    return c;
}

std::vector<Campo_analisi> campi_vettori()
{
    return {{"CODICE", 'N', 3, 0},   {"DESC", 'C', 30, 0},   {"MMCC", 'N', 4, 0},    {"SSSS", 'N', 4, 0},
            {"RAG_SOC", 'C', 30, 0}, {"QTAFAT", 'N', 13, 3}, {"IMPFAT", 'N', 15, 2}, {"UM", 'C', 2, 0},
            {"TCOS", 'N', 15, 2},    {"TRIC", 'N', 15, 2},   {"TCOL", 'N', 6, 0},    {"TIPO", 'C', 1, 0},
            {"SECLI", 'C', 1, 0}};
}

std::vector<Campo_analisi> campi_codici(int larghezza)
{
    return {{"CODICE", 'C', larghezza, 0}, {"DESC", 'C', 30, 0}, {"QTAFAT", 'N', 13, 3},
            {"IMPFAT", 'N', 15, 2},        {"UM", 'C', 2, 0},    {"TCOS", 'N', 15, 2},
            {"TRIC", 'N', 15, 2},          {"TCOL", 'N', 6, 0},  {"TIPO", 'C', 1, 0}};
}

bool ha_vettori(Tipo_riepilogo t)
{
    return t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt;
}

// Which of the four code summaries.
enum Codice_riga { Gruppo, Tipo_prodotto, Status, Classe };
constexpr std::array<const char *, 4> kSuffissi_codici{"GRU", "TPR", "STA", "CLA"};
constexpr std::array<int, 4> kLarghezze_codici{10, 5, 5, 10};

// ---------------------------------------------------------------- rows

void scrivi(Tabella &t, const char *campo, double v)
{
    if (v != 0 && t.FieldNum(campo) > 0)
        t.ReplaceDouble(campo, v);
}
void scrivi(Tabella &t, const char *campo, const QString &v)
{
    if (!v.isEmpty() && t.FieldNum(campo) > 0)
        t.ReplaceString(campo, v);
}

struct Riga_causale
{
    int causale = 0;
    QString desc;
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0, tpro = 0, tcon = 0;
    double tcol = 0, tnum = 0, tcos = 0, tric = 0;
    bool nocos = false;
    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        scrivi(t, "CAUSALE", causale);
        scrivi(t, "DESCCAU", desc);
        scrivi(t, "TMER", tmer);
        scrivi(t, "TSCO", tsco);
        scrivi(t, "TSPE", tspe);
        scrivi(t, "TNET", tnet);
        scrivi(t, "TIMP", timp);
        scrivi(t, "TIVA", tiva);
        scrivi(t, "TGEN", tgen);
        scrivi(t, "TPRO", tpro);
        scrivi(t, "TCON", tcon);
        scrivi(t, "TCOL", tcol);
        scrivi(t, "TNUM", tnum);
        scrivi(t, "TCOS", tcos);
        scrivi(t, "TRIC", tric);
        scrivi(t, "NOCOS", nocos ? QStringLiteral("*") : QString());
        t.Commit();
    }
};

struct Riga_quantita
{
    QString tipo, um;
    double qta = 0, qtasm = 0, qtaom = 0, qtagar = 0, qtatot = 0, tmer = 0, tpro = 0, tcol = 0, tcos = 0;
    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        scrivi(t, "TIPO", tipo);
        scrivi(t, "UM", um);
        scrivi(t, "QTA", qta);
        scrivi(t, "QTASM", qtasm);
        scrivi(t, "QTAOM", qtaom);
        scrivi(t, "QTAGAR", qtagar);
        scrivi(t, "QTATOT", qtatot);
        scrivi(t, "TMER", tmer);
        scrivi(t, "TPRO", tpro);
        scrivi(t, "TCOL", tcol);
        scrivi(t, "TCOS", tcos);
        scrivi(t, "TRIC", Ricarico_riepilogo(tmer, tcos));
        t.Commit();
    }
};

// A carrier row (cliente false) or a carrier-and-customer row; a group,
// product type, status or class row (codice in testo).
struct Riga_somma
{
    int codice = 0;
    QString testo, desc, tipo, um, rag_soc;
    int mmcc = 0, ssss = 0;
    bool cliente = false, vettore = false;
    double qtafat = 0, impfat = 0, tcos = 0, tcol = 0;
    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        if (vettore)
            scrivi(t, "CODICE", codice);
        else
            scrivi(t, "CODICE", testo);
        scrivi(t, "DESC", desc);
        if (cliente) {
            scrivi(t, "MMCC", mmcc);
            scrivi(t, "SSSS", ssss);
            scrivi(t, "RAG_SOC", rag_soc);
            scrivi(t, "SECLI", QStringLiteral("S"));
        }
        scrivi(t, "QTAFAT", qtafat);
        scrivi(t, "IMPFAT", impfat);
        scrivi(t, "UM", um);
        scrivi(t, "TCOS", tcos);
        scrivi(t, "TRIC", Ricarico_riepilogo(impfat, tcos));
        scrivi(t, "TCOL", tcol);
        scrivi(t, "TIPO", tipo);
        t.Commit();
    }
};

QByteArray a_destra(int v, int larghezza)
{
    return QByteArray::number(v).rightJustified(larghezza, ' ');
}
QByteArray testo_chiave(const QString &s, int larghezza)
{
    return s.toUpper().leftJustified(larghezza, u' ', true).toUtf8();
}

// ---------------------------------------------------------------- lookups

struct Causale
{
    bool valida = false;
    QString desc, giacenza, sca_valore;
};

struct Articolo
{
    bool valido = false;
    QString gruppo, status, tipo_prod, classe;
    double costo = 0;
};

// The master records of a run, each read once.
class Anagrafiche
{
public:
    explicit Anagrafiche(const Archivi_riepilogo &a) : m_a(a) {}

    const Causale &causale(int codice)
    {
        auto it = m_causali.find(codice);
        if (it != m_causali.end())
            return it->second;
        Causale c;
        Tabella &t = *m_a.causamag;
        if (codice >= 1 && uint32_t(codice) <= t.RecCount()) {
            t.Go(uint32_t(codice));
            if (!t.Eof() && t.RecNo() == uint32_t(codice) && !t.IsDeleted()) {
                c.valida = true;
                c.desc = t.GetTrimString("DESC");
                c.giacenza = t.GetTrimString("GIACENZA");
                c.sca_valore = t.GetTrimString("SCA_VALORE");
            }
        }
        return m_causali.emplace(codice, c).first->second;
    }

    const QString &vettore(int codice)
    {
        auto it = m_vettori.find(codice);
        if (it != m_vettori.end())
            return *it;
        Tabella &t = *m_a.vettori;
        QString nome = kInesistente;
        if (codice >= 1 && uint32_t(codice) <= t.RecCount()) {
            t.Go(uint32_t(codice));
            if (!t.Eof() && t.RecNo() == uint32_t(codice) && !t.IsDeleted())
                nome = t.GetTrimString("NOMINATIVO");
        }
        return *m_vettori.insert(codice, nome);
    }

    const QString &cliente(int mmcc, int ssss)
    {
        const qint64 k = qint64(mmcc) * 100000 + ssss;
        auto it = m_clienti.find(k);
        if (it != m_clienti.end())
            return *it;
        Tabella &t = *m_a.clienti;
        QString nome = kInesistente;
        t.SetOrder(1);
        if (t.Seek(QString::fromLatin1(a_destra(mmcc, 4) + a_destra(ssss, 4))) && t.GetInteger("MMCC") == mmcc &&
            t.GetInteger("SSSS") == ssss)
            nome = t.GetTrimString("RAG_SOC");
        return *m_clienti.insert(k, nome);
    }

    const Articolo &articolo(bool mezzo, const QString &codice)
    {
        QHash<QString, Articolo> &cache = mezzo ? m_mezzi : m_articoli;
        auto it = cache.find(codice);
        if (it != cache.end())
            return *it;
        Tabella &t = mezzo ? *m_a.mezzi : *m_a.articoli;
        Articolo a;
        t.SetOrder(1);
        if (t.Seek(codice.leftJustified(20, u' ')) && t.GetTrimString("CODICE").toUpper() == codice) {
            a.valido = true;
            a.gruppo = t.GetTrimString("GRUPPO").toUpper();
            a.status = t.GetTrimString("STATUS").toUpper();
            a.tipo_prod = t.GetTrimString("TIPO_PROD").toUpper();
            a.classe = t.GetTrimString("CLASSE").toUpper();
            a.costo = t.GetDouble(mezzo ? "COSTO" : "COSTO_ULT");
        }
        return *cache.insert(codice, a);
    }

    // The description of a group, product type, status or class; empty for
    // an empty code.
    const QString &descrizione(Codice_riga quale, const QString &codice)
    {
        static const QString vuota;
        if (codice.isEmpty())
            return vuota;
        QHash<QString, QString> &cache = m_desc[quale];
        auto it = cache.find(codice);
        if (it != cache.end())
            return *it;
        Tabella *tabelle[] = {m_a.gruppi, m_a.tipoprod, m_a.tipostma, m_a.classi};
        Tabella &t = *tabelle[quale];
        QString d = kInesistente;
        t.SetOrder(1);
        if (t.Seek(codice.leftJustified(kLarghezze_codici[quale], u' ')) &&
            t.GetTrimString("CODICE").toUpper() == codice)
            d = t.GetTrimString("DESC");
        return *cache.insert(codice, d);
    }

private:
    const Archivi_riepilogo &m_a;
    std::map<int, Causale> m_causali;
    QHash<int, QString> m_vettori;
    QHash<qint64, QString> m_clienti;
    QHash<QString, Articolo> m_articoli, m_mezzi;
    std::array<QHash<QString, QString>, 4> m_desc;
};

// ---------------------------------------------------------------- kinds

struct Genere
{
    Tipo_riepilogo tipo;
    Tabella *testate, *righe;
    int ordine_data;
    const char *numero, *data, *causale; // header fields
    const char *numero_riga, *data_riga, *causale_riga;
    const char *quantita;
    bool mezzi, garanzia;
    const char *stato, *parola, *errore;
};

// A kind whose headers and lines go by NUMERO, DATA and the header's
// CODCAUSA (the lines' causal field causale_riga, null: none).
Genere per_numero(Tipo_riepilogo t, Tabella *testate, Tabella *righe, int ordine_data, const char *causale_riga,
                  const char *quantita, bool mezzi, bool garanzia, const char *stato, const char *parola,
                  const char *errore)
{
    return {t,      testate,      righe,    ordine_data, "NUMERO", "DATA", "CODCAUSA", "NUMERO",
            "DATA", causale_riga, quantita, mezzi,       garanzia, stato,  parola,     errore};
}

Genere genere(const Archivi_riepilogo &a, Tipo_riepilogo t)
{
    switch (t) {
    case Tipo_riepilogo::Fatture:
        return per_numero(t, a.fatture, a.fatmov, 3, "CODCAUSA", "QTA", true, true, " Selezione Fatture in corso ...",
                          "Documento N° ", " del Documento n° ");
    case Tipo_riepilogo::Ricevute:
        return per_numero(t, a.ricevute, a.ricmov, 2, "CODCAUSA", "QTA", false, true,
                          " Selezione Ricevute Fiscali in corso ...", "Ricevuta N° ", " della Ricevuta n° ");
    case Tipo_riepilogo::Vendite:
        return {t,
                a.movmag,
                a.movdet,
                3,
                "N_REGISTRA",
                "DATA_REG",
                "CAUSALE",
                "N_REGISTRA",
                "DATA_REG",
                nullptr,
                "QTA",
                false,
                true,
                " Selezione Vendite al Dettaglio in corso ...",
                "Scontrino N° ",
                " dello Scontrino n° "};
    case Tipo_riepilogo::Ddt:
        return per_numero(t, a.bolle, a.bolmov, 5, "CODCAUSA", "QTA", true, false,
                          " Selezione Documenti di Trasporto in corso ...", "DDT N° ", " del DDT n° ");
    case Tipo_riepilogo::Ordini:
        break;
    }
    return per_numero(t, a.ordcli, a.ordmovc, 3, nullptr, "QTAORD", true, false,
                      " Selezione Ordini Clienti in corso ...", "Ordine N° ", " del' Ordine n° ");
}

// The rows of one kind, written to its tables at the end of its pass.
struct Righe_genere
{
    Righe_lavoro<Riga_causale> causali;
    Righe_lavoro<Riga_quantita> quantita;
    Righe_lavoro<Riga_somma> vettori;
    std::array<Righe_lavoro<Riga_somma>, 4> codici;
};

bool riga_merce(const QString &codice)
{
    if (codice.isEmpty())
        return false;
    const QString due = codice.left(2).leftJustified(2, u' ');
    return !QStringLiteral("|.1|.2|.3|.4|.5|.6|.9|").contains(u'|' + due + u'|');
}

class Passata
{
public:
    Passata(const Genere &g, Anagrafiche &anagrafiche, Righe_genere &righe, Operazione_lunga &op)
        : m_g(g), m_anag(anagrafiche), m_righe(righe), m_op(op)
    {
    }

    // False when abandoned.
    bool Esegui(const QDate &inizio, const QDate &fine, bool &trovati)
    {
        m_op.mostra(QString::fromUtf8(m_g.stato));
        Tabella &h = *m_g.testate;
        const QString da = inizio.isValid() ? inizio.toString(QStringLiteral("yyyyMMdd")) : QString();
        const QString a = fine.toString(QStringLiteral("yyyyMMdd"));
        h.SetOrder(m_g.ordine_data);
        m_g.righe->SetOrder(1);
        h.SetSoftSeek(true);
        if (da.isEmpty())
            h.GoTop();
        else
            h.Seek(da);
        h.SetSoftSeek(false);
        for (; !h.Eof(); h.Skip()) {
            const QDate data = h.GetDate(m_g.data);
            if (data.toString(QStringLiteral("yyyyMMdd")) > a)
                break;
            const int numero = h.GetInteger(m_g.numero);
            const QString data_testo = data.toString(QStringLiteral("dd.MM.yyyy"));
            m_op.mostra(QStringLiteral(" Elaborazione in corso ... ") + QString::fromUtf8(m_g.parola) +
                        QString::number(numero) + QStringLiteral(" del ") + data_testo);
            if (m_op.abbandonato())
                return false;
            if ((inizio.isValid() && data < inizio) || !filtro())
                continue;
            const bool presto = m_g.tipo == Tipo_riepilogo::Vendite || m_g.tipo == Tipo_riepilogo::Ordini;
            if (presto)
                trovati = true;
            const int codice = h.GetInteger(m_g.causale);
            const Causale &c = m_anag.causale(codice);
            if (!c.valida) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale ") + QString::number(codice) +
                                 QString::fromUtf8(m_g.errore) + QString::number(numero) + QStringLiteral(" del ") +
                                 data_testo + QStringLiteral(" inesistente o errata"));
                continue;
            }
            trovati = true;
            if (!Documento(numero, data, codice, c))
                return false;
        }
        return true;
    }

private:
    bool filtro() const
    {
        Tabella &h = *m_g.testate;
        if (m_g.tipo == Tipo_riepilogo::Ricevute)
            return h.GetInteger("STATO") == 0;
        if (m_g.tipo == Tipo_riepilogo::Vendite) {
            const QString t = h.GetTrimString("TIPO");
            return t == u"V" || t == u"J";
        }
        return true;
    }

    bool nota_credito() const
    {
        const QString t = m_g.testate->GetTrimString("TIPO_CAUSA").toUpper();
        return !t.isEmpty() && QStringLiteral("NZ").contains(t);
    }

    // The sign of the header's amounts.
    int segno_testata(const Causale &c) const
    {
        switch (m_g.tipo) {
        case Tipo_riepilogo::Fatture:
            return nota_credito() ? -1 : 1;
        case Tipo_riepilogo::Vendite:
            return m_g.testate->GetTrimString("TIPO") == u"J" ? -1 : 1;
        case Tipo_riepilogo::Ddt:
            if (c.giacenza == u"+")
                return -1;
            return c.sca_valore == u"-" ? 1 : 0;
        default:
            return 1;
        }
    }

    bool Documento(int numero, const QDate &data, int codice, const Causale &c)
    {
        Tabella &h = *m_g.testate;
        Riga_causale &r = m_righe.causali.Riga(a_destra(codice, 3), [&] {
            Riga_causale n;
            n.causale = codice;
            n.desc = c.desc;
            return n;
        });
        const double s = segno_testata(c);
        const bool fat = m_g.tipo == Tipo_riepilogo::Fatture;
        if (m_g.tipo == Tipo_riepilogo::Ddt) {
            r.tnet += s * h.GetDouble("TNET");
        } else {
            r.tmer += s * h.GetDouble("TMER");
            r.tsco += s * h.GetDouble("TSCO");
            r.tspe += s * h.GetDouble("TSPE");
            r.tnet += s * h.GetDouble("TNET");
            r.timp += s * h.GetDouble("TIMP");
            r.tiva += s * h.GetDouble("TIVA");
            r.tgen += s * h.GetDouble("TGEN");
        }
        if (fat || m_g.tipo == Tipo_riepilogo::Ordini)
            r.tpro += s * h.GetDouble("TPROV");
        if (fat)
            r.tcon += s * h.GetDouble("TCONTRASSE");
        if ((fat && !nota_credito()) || (m_g.tipo == Tipo_riepilogo::Ddt && c.giacenza == u"-"))
            r.tcol += h.GetDouble("COLLI");
        r.tnum += 1;

        QString vettore, cliente;
        int mmcc = 0, ssss = 0;
        if (ha_vettori(m_g.tipo)) {
            vettore = m_anag.vettore(h.GetInteger("CODVET"));
            mmcc = h.GetInteger("MMCC");
            ssss = h.GetInteger("SSSS");
            cliente = m_anag.cliente(mmcc, ssss);
        }
        Sconti_documento sconti{h.GetDouble("SCONTO1"), h.GetDouble("SCONTO2"),
                                (m_g.tipo == Tipo_riepilogo::Ricevute || m_g.tipo == Tipo_riepilogo::Vendite)
                                    ? 0.0
                                    : h.GetDouble("SCONTOPAG")};
        const bool credito = fat && nota_credito();
        const bool agente = fat && h.GetInteger("CODAGE") > 0;

        Tabella &l = *m_g.righe;
        const QByteArray data_testo = data.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        QByteArray chiave = a_destra(numero, 6) + data_testo;
        if (m_g.causale_riga)
            chiave += a_destra(codice, 3);
        if (!l.Seek(QString::fromLatin1(chiave)))
            return true;
        // The line's date compared as its stored yyyymmdd bytes (a valid
        // date is just those), else through the date as before.
        const DbfField *data_riga = data_testo.size() == 8 ? l.File().fieldNamed(m_g.data_riga) : nullptr;
        const auto stessa_data = [&] {
            if (data_riga && data_riga->type == 'D' && data_riga->width == 8)
                return fieldBytes(l.RecordBuffer(), *data_riga) == std::string_view(data_testo.constData(), 8);
            return l.GetDate(m_g.data_riga).toString(QStringLiteral("yyyyMMdd")).toLatin1() == data_testo;
        };
        for (; !l.Eof(); l.Skip()) {
            if (l.GetInteger(m_g.numero_riga) != numero || !stessa_data() ||
                (m_g.causale_riga && l.GetInteger(m_g.causale_riga) != codice))
                break;
            if (m_op.abbandonato())
                return false;
            Riga(r, c, sconti, credito, agente, vettore, cliente, mmcc, ssss);
        }
        return true;
    }

    void Riga(Riga_causale &rc, const Causale &c, const Sconti_documento &sconti, bool credito, bool agente,
              const QString &vettore, const QString &cliente, int mmcc, int ssss)
    {
        Tabella &l = *m_g.righe;
        const QString tipo = l.GetTrimString("TIPO").toUpper();
        const QString codice = l.GetTrimString("ARTICOLO").toUpper();
        const QString um = l.GetTrimString("UM").toUpper();
        const QString garanzia = m_g.garanzia ? l.GetTrimString("GARANZIA").toUpper() : QString();
        const bool fat = m_g.tipo == Tipo_riepilogo::Fatture;
        if (riga_merce(codice)) {
            const bool mezzo = tipo == u"M" && m_g.mezzi;
            Articolo art;
            if (tipo == u"A" || mezzo) {
                art = m_anag.articolo(mezzo, codice);
                if (art.valido && art.costo == 0)
                    rc.nocos = true;
            }
            const bool sommata = tipo == u"A" || mezzo;
            double costo_riga = 0;
            if (sommata) {
                const double q = l.GetDouble(m_g.quantita);
                const double a = Importo_riga_record(l, 2, codice, q, sconti);
                // The kind's sign and whether the line moves stock.
                int s = 1;
                bool m = true;
                switch (m_g.tipo) {
                case Tipo_riepilogo::Fatture:
                    s = credito ? -1 : 1;
                    m = c.giacenza == (credito ? u"+" : u"-");
                    break;
                case Tipo_riepilogo::Vendite:
                    s = m_g.testate->GetTrimString("TIPO") == u"J" ? -1 : 1;
                    break;
                case Tipo_riepilogo::Ddt:
                    s = c.giacenza == u"-" ? 1 : (c.giacenza == u"+" ? -1 : 0);
                    m = s != 0;
                    break;
                default:
                    break;
                }
                const double totale = m ? s * q : 0;
                costo_riga = (q != 0 && art.costo != 0) ? s * q * art.costo : 0;
                double venduta = 0, sm = 0, om = 0, gar = 0, importo = 0, provv = 0;
                if (m && m_g.garanzia && garanzia == u"S")
                    gar = s * q;
                else if (m && um == u"SM")
                    sm = s * q;
                else if (m && (um == u"OM" || um == u"IM"))
                    om = s * q;
                else {
                    venduta = m ? s * q : 0;
                    importo = s * a;
                    const double pv = fat ? l.GetDouble("PROVV") : 0;
                    if (pv > 0 && agente)
                        provv = s * Calcola_percentuale(2, a, pv);
                }
                const bool colli_si = c.giacenza == u"-" && ((fat && !credito) || m_g.tipo == Tipo_riepilogo::Ddt);
                const double colli = colli_si ? l.GetDouble("COLLI") : 0;

                const QByteArray tu = testo_chiave(tipo, 1) + testo_chiave(um, 2);
                Riga_quantita &rq = m_righe.quantita.Riga(tu, [&] {
                    Riga_quantita n;
                    n.tipo = tipo;
                    n.um = um;
                    return n;
                });
                rq.qta += venduta;
                rq.qtasm += sm;
                rq.qtaom += om;
                rq.qtagar += gar;
                rq.qtatot += totale;
                rq.tmer += importo;
                rq.tcos += costo_riga;
                rq.tpro += provv;
                rq.tcol += colli;

                const auto somma = [&](Riga_somma &rs) {
                    rs.qtafat += totale;
                    rs.impfat += importo;
                    rs.tcos += costo_riga;
                    rs.tcol += colli;
                };
                if (ha_vettori(m_g.tipo)) {
                    const int cv = m_g.testate->GetInteger("CODVET");
                    const QByteArray kv = a_destra(cv, 3) + testo_chiave(vettore, 30) + tu;
                    const auto nuova_v = [&](bool con_cliente) {
                        Riga_somma n;
                        n.vettore = true;
                        n.codice = cv;
                        n.desc = vettore;
                        n.tipo = tipo;
                        n.um = um;
                        if (con_cliente) {
                            n.cliente = true;
                            n.rag_soc = cliente;
                            n.mmcc = mmcc;
                            n.ssss = ssss;
                        }
                        return n;
                    };
                    somma(m_righe.vettori.Riga("V" + kv, [&] { return nuova_v(false); }));
                    somma(m_righe.vettori.Riga("C" + kv + testo_chiave(cliente, 30) + a_destra(mmcc, 4) +
                                                   a_destra(ssss, 4),
                                               [&] { return nuova_v(true); }));
                }
                const QString codici[] = {art.gruppo, art.tipo_prod, art.status, art.classe};
                for (int k = 0; k < 4; ++k) {
                    const QString &cod = codici[k];
                    Riga_somma &rs =
                        m_righe.codici[size_t(k)].Riga(testo_chiave(cod, kLarghezze_codici[size_t(k)]) + tu, [&] {
                            Riga_somma n;
                            n.testo = cod;
                            n.desc = m_anag.descrizione(Codice_riga(k), cod);
                            n.tipo = tipo;
                            n.um = um;
                            return n;
                        });
                    somma(rs);
                }
            }
            rc.tcos += costo_riga;
        }
        const bool con_provvigioni = fat || m_g.tipo == Tipo_riepilogo::Ordini;
        rc.tric = Ricarico_riepilogo(rc.tnet, rc.tcos + (con_provvigioni ? rc.tpro : 0));
    }

    const Genere &m_g;
    Anagrafiche &m_anag;
    Righe_genere &m_righe;
    Operazione_lunga &m_op;
};

} // namespace

QString Sigla_riepilogo(Tipo_riepilogo tipo)
{
    static const char *sigle[] = {"FAT", "RIC", "VEN", "DDT", "ORD"};
    return QString::fromLatin1(sigle[int(tipo)]);
}

std::vector<Tabella_analisi> Tabelle_riepilogo_giornaliero()
{
    std::vector<Tabella_analisi> v;
    const auto tabella = [&v](const QString &nome, std::vector<Campo_analisi> campi, std::vector<QString> chiavi,
                              std::vector<QString> indici = {}) {
        Tabella_analisi t;
        t.nome = nome;
        t.file = nome + QStringLiteral("_GIO.DBF");
        t.campi = std::move(campi);
        for (size_t i = 0; i < chiavi.size(); ++i)
            t.indici.push_back({(i < indici.size() ? indici[i] : nome) + QStringLiteral("_GIO.NTX"), chiavi[i]});
        v.push_back(std::move(t));
    };
    for (int g = 0; g < kGeneri; ++g) {
        const auto t = Tipo_riepilogo(g);
        const QString base = QStringLiteral("_X") + Sigla_riepilogo(t);
        tabella(base, campi_causali(t), {QStringLiteral("STR(CAUSALE,3)")});
        tabella(base + QStringLiteral("QTA"), campi_quantita(t), {QStringLiteral("TIPO+UPPER(UM)")});
        if (ha_vettori(t))
            tabella(base + QStringLiteral("VET"), campi_vettori(),
                    {QStringLiteral("STR(CODICE,3)+UPPER(DESC)+TIPO+UPPER(UM)"),
                     QStringLiteral("STR(CODICE,3)+UPPER(DESC)+TIPO+UPPER(UM)+UPPER(RAG_SOC)+STR(MMCC,4)+STR(SSSS,4)")},
                    {base + QStringLiteral("VET"), base + QStringLiteral("VEC")});
        for (size_t k = 0; k < 4; ++k)
            tabella(base + QString::fromLatin1(kSuffissi_codici[k]), campi_codici(kLarghezze_codici[k]),
                    {QStringLiteral("CODICE+TIPO+UPPER(UM)")});
    }
    return v;
}

double Ricarico_riepilogo(double r, double c)
{
    if (r <= 0 || c <= 0 || r == c)
        return 0;
    return r > c ? 100 - c / r * 100 : -(100 - r / c * 100);
}

Esito_riepilogo Calcola_riepilogo_giornaliero(const Archivi_riepilogo &archivi,
                                              const std::vector<std::unique_ptr<Tabella>> &lavoro, const QDate &inizio,
                                              const QDate &fine, Avanzamento *avanzamento)
{
    Esito_riepilogo esito;
    Svuota_tabelle_analisi(lavoro);
    Anagrafiche anagrafiche(archivi);
    Operazione_lunga op(avanzamento, QStringLiteral(" Riepilogo Giornaliero "));
    size_t indice = 0;
    for (int g = 0; g < kGeneri; ++g) {
        const Genere gen = genere(archivi, Tipo_riepilogo(g));
        Righe_genere righe;
        Passata p(gen, anagrafiche, righe, op);
        if (!p.Esegui(inizio, fine, esito.trovati)) {
            esito.abbandonato = true;
            Svuota_tabelle_analisi(lavoro);
            return esito;
        }
        righe.causali.Scrivi(*lavoro[indice++]);
        righe.quantita.Scrivi(*lavoro[indice++]);
        if (ha_vettori(gen.tipo))
            righe.vettori.Scrivi(*lavoro[indice++]);
        for (auto &c : righe.codici)
            c.Scrivi(*lavoro[indice++]);
    }
    return esito;
}

} // namespace vorn
