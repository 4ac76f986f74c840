#include "lib/statistiche/analisi/schede_movimenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/giacenze.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/conti.h"
#include "lib/liste/selezione_articoli.h"

#include <QHash>
#include <QSet>

#include <iterator>
#include <utility>

namespace vorn {

namespace {

// Progress texts and missing-header messages of each source.
struct Testi_fonte
{
    const char *avanzamento, *mancante;
};
const Testi_fonte kTesti[] = {
    {" Registrazione N° ", "ATTENZIONE ! Registrazione n° "},
    {" Documento N° ", "ATTENZIONE ! Documento n° "},
    {" DDT N° ", "ATTENZIONE ! DDT n° "},
    {" Ricevuta N° ", "ATTENZIONE ! Ricevuta n° "},
};

QString testoDataScheda(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int intero(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? int(t.GetDouble(campo)) : 0;
}

double numero(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

QString testo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

int depositoValido(int d)
{
    return d < 0 || d > 32 ? 0 : d;
}

// The line's fields a row takes besides those the source reads.
struct Valori_riga
{
    QString um, garanzia, lotto, telaio, descrizione;
    double prezzo = 0, importo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0;
};

// The header's fields a row takes.
struct Valori_testata
{
    int n_documento = 0;
    QDate data_documento{};
    QString tipo_conto{};
    int mmcc = 0, ssss = 0;
    int numfat = 0;
    QDate datfat{};
    int n_lavoffic = 0;
    double msc1 = 0, msc2 = 0, msc3 = 0;
    int commessa = 0, persona = 0;
    QString destinazione{};
    int stato = 0;
};

Valori_testata leggiTestata(Fonte_righe f, const Table &t, const Riga_fonte &r, const Causale_scheda &c)
{
    Valori_testata v;
    const bool movimento = f == Fonte_righe::Movimenti;
    v.n_documento = movimento ? intero(t, "N_DOCUMENT") : r.numero;
    v.data_documento = movimento ? t.GetDate("DATA_DOC") : r.data;
    v.tipo_conto = (movimento ? testo(t, "SCELTACF") : c.cli_for).toUpper();
    v.mmcc = intero(t, "MMCC");
    v.ssss = intero(t, "SSSS");
    if (movimento) {
        v.numfat = intero(t, "NUMFAT");
        v.datfat = t.GetDate("DATFAT");
        v.persona = intero(t, "CODPER");
    }
    if (f != Fonte_righe::Ddt)
        v.n_lavoffic = intero(t, "N_LAVOFFIC");
    v.msc1 = numero(t, "SCONTO1");
    v.msc2 = numero(t, "SCONTO2");
    v.msc3 = f == Fonte_righe::Ricevute ? 0.0 : numero(t, "SCONTOPAG");
    v.commessa = intero(t, "COMMESSA");
    if (f == Fonte_righe::Fatture || f == Fonte_righe::Ddt)
        v.destinazione = testo(t, "CONS_INDIR").toUpper();
    return v;
}

struct Articolo_scheda
{
    QString codice, desc, cod_art_fo, gruppolis;
    double artgia = 0, artini = 0;
    uint32_t record = 0;
    int mmcc_forab = 0, ssss_forab = 0;
    bool lordo = false; // lines at their gross amount (a "Spesa" or special code)
    // A group's articles (code, description); an item's own code otherwise.
    std::vector<std::pair<QString, QString>> articoli{};
};

// The index of a table whose key leads with the field (0: none).
int ordinePerCampo(const Tabella &t, const QString &campo)
{
    for (int n = 1; n <= t.IndexCount(); ++n) {
        QString k = t.IndexKey(n).toUpper();
        k.remove(QLatin1Char(' '));
        if (k == campo || k == QStringLiteral("UPPER(") + campo + QLatin1Char(')'))
            return n;
    }
    return 0;
}

class Calcolo
{
public:
    enum class Modo { Scheda, Anni };

    Calcolo(const Richiesta_scheda &r, Modo modo) : m_r(r), m_modo(modo)
    {
        m_conto_mmcc = r.mmcc_cliente >= 1 && r.ssss_cliente >= 1 ? r.mmcc_cliente : 0;
        m_conto_ssss = m_conto_mmcc ? r.ssss_cliente : 0;
        if (!m_conto_mmcc && r.mmcc_fornitore >= 1 && r.ssss_fornitore >= 1) {
            m_conto_mmcc = r.mmcc_fornitore;
            m_conto_ssss = r.ssss_fornitore;
        }
        m_selezionato_conto = (r.mmcc_cliente && r.ssss_cliente) || (r.mmcc_fornitore && r.ssss_fornitore);
        m_lotto = r.lotto.trimmed().toUpper();
        m_destinazione = r.destinazione.trimmed().toUpper();
        m_telaio = r.telaio.trimmed().toUpper();
        m_causali_anno = codiciSelezionati();
    }

    Esito_scheda esito;

    // The progress text at most every 100 ms; Esc polled as often (each
    // poll lets the window process its input).
    template <class Testo> bool abbandonato(Operazione_lunga &op, const Testo &testo, int pannello)
    {
        if (!m_passo.abbandonato(op, testo, pannello))
            return false;
        esito.completata = false;
        return true;
    }

    bool leggiArticolo(Tabella &articoli, Articolo_scheda &a, const Tabelle_scheda &anno)
    {
        const Voci_scheda voci = m_r.descrittore->voci;
        a.codice = articoli.GetTrimString("CODICE").toUpper();
        a.desc = articoli.GetTrimString("DESC").toUpper();
        a.cod_art_fo = voci == Voci_scheda::Articoli ? testo(articoli, "COD_ART_FO").toUpper() : QString();
        a.artgia = numero(articoli, "GIACENZA");
        a.artini = numero(articoli, "GIACENZA_I");
        a.record = articoli.RecNo();
        a.mmcc_forab = intero(articoli, "MMCC_FORAB");
        a.ssss_forab = intero(articoli, "SSSS_FORAB");
        a.lordo = voci == Voci_scheda::Vari && intero(articoli, "TIPOCODICE") == 1;
        a.articoli = {{a.codice, articoli.GetTrimString("DESC")}};
        if (voci == Voci_scheda::Gruppi)
            return sommeGruppo(a, anno);
        switch (voci == Voci_scheda::Articoli ? m_r.selezione.ordine : std::min(m_r.selezione.ordine, 2)) {
        case 2:
            a.gruppolis = a.desc + QStringLiteral(" / ") + a.codice;
            break;
        case 3:
            a.gruppolis = a.cod_art_fo + QStringLiteral(" / ") + a.codice + QStringLiteral(" / ") + a.desc;
            break;
        default:
            a.gruppolis = a.codice + QStringLiteral(" / ") + a.desc;
        }
        if (m_r.deposito > 0 && voci != Voci_scheda::Vari)
            a.artgia = anno.depositi ? Quantita_deposito(m_r.descrittore->tipo_riga, a.codice, m_r.deposito,
                                                         *anno.depositi, false)
                                     : 0.0;
        else if (voci == Voci_scheda::Vari)
            a.artgia = a.artini = 0;
        return true;
    }

    // A special code of the miscellaneous card: no ARTVAR record.
    static Articolo_scheda codicePunto(const QString &codice, int ordine)
    {
        Articolo_scheda a;
        a.codice = codice;
        a.desc = QStringLiteral("codice punto");
        a.lordo = Codice_punto_lordo(codice);
        a.articoli = {{codice, a.desc}};
        a.gruppolis = ordine == 2 ? a.desc + QStringLiteral(" / ") + codice : codice + QStringLiteral(" / ") + a.desc;
        return a;
    }

    // A group's articles through ARTICOLI by GRUPPO, with the group's
    // opening and current stock (each sum rounded to 3 decimals).
    bool sommeGruppo(Articolo_scheda &a, const Tabelle_scheda &anno)
    {
        a.articoli.clear();
        a.gruppolis = m_r.selezione.ordine == 2 ? a.desc + QStringLiteral(" / ") + a.codice
                                                : a.codice + QStringLiteral(" / ") + a.desc;
        a.artgia = a.artini = 0;
        Tabella *articoli = anno.articoli;
        if (!articoli || a.codice.isEmpty())
            return true;
        const int ordine = ordinePerCampo(*articoli, QStringLiteral("GRUPPO"));
        if (ordine == 0)
            return true;
        articoli->SetOrder(ordine);
        articoli->SetSoftSeek(true);
        articoli->Seek(a.codice.leftJustified(10, QLatin1Char(' '), true));
        articoli->SetSoftSeek(false);
        for (; !articoli->Eof() && articoli->GetTrimString("GRUPPO").toUpper() == a.codice; articoli->Skip(1)) {
            if (m_op && abbandonato(
                            *m_op, [&] { return QStringLiteral(" Elaborazione in corso ... Codice ") + a.codice; }, 0))
                return false;
            const QString codice = articoli->GetTrimString("CODICE").toUpper();
            if (codice.isEmpty())
                continue;
            a.articoli.emplace_back(codice, articoli->GetTrimString("DESC"));
            a.artini = Arrotonda(3, a.artini + articoli->GetDouble("GIACENZA_I"));
            const double giacenza = m_r.deposito > 0
                                        ? (anno.depositi ? Quantita_deposito(QStringLiteral("A"), codice, m_r.deposito,
                                                                             *anno.depositi, false)
                                                         : 0.0)
                                        : articoli->GetDouble("GIACENZA");
            a.artgia = Arrotonda(3, a.artgia + giacenza);
        }
        return true;
    }

    // One pass over one source of one year. proprio: the card's year.
    bool passata(Operazione_lunga &op, const Tabelle_scheda &anno, int indice, const Articolo_scheda &a,
                 const std::pair<QString, QString> &voce, bool proprio, double giacenza_anno)
    {
        const Fonte_righe fonte = m_r.descrittore->fonti[size_t(indice)];
        const int f = int(fonte);
        Tabella *righe = anno.righe[f], *testate = anno.testate[f];
        if (!righe || !testate || !anno.causali)
            return true;
        const bool scheda = m_modo == Modo::Scheda;
        QDate da, a_data;
        if (scheda && proprio) {
            a_data = m_r.data_finale;
            if ((m_r.riepilogo || m_selezionato_conto) && m_r.data_iniziale.isValid())
                da = m_r.data_iniziale;
        }
        Righe_fonte it(fonte, *righe, *anno.causali, testate);
        Valori_riga v;
        const bool telaio = m_r.descrittore->voci == Voci_scheda::Mezzi;
        // The line's own description on the card's run only.
        const bool descrizione = scheda && m_r.codici_punto && m_r.descrittore->voci == Voci_scheda::Vari;
        it.Leggi_riga([&v, telaio, descrizione](const Tabella &t) {
            if (telaio)
                v.telaio = testo(t, "TELAIO").toUpper();
            if (descrizione)
                v.descrizione = testo(t, "DESC");
            v.um = testo(t, "UM").toUpper().leftJustified(2, QLatin1Char(' '), true);
            v.garanzia = fonte_garanzia(t);
            v.lotto = testo(t, "NLOTTO").toUpper();
            v.prezzo = numero(t, "PREZZO");
            v.importo = numero(t, "IMPORTO");
            v.sconto1 = numero(t, "SCONTO1");
            v.sconto2 = numero(t, "SCONTO2");
            v.scontolist = numero(t, "SCONTOLIST");
        });
        const bool aperta = m_conto_mmcc ? it.Per_conto_articolo(m_conto_mmcc, m_conto_ssss, m_r.descrittore->tipo_riga,
                                                                 voce.first, da, a_data)
                                         : it.Per_articolo(m_r.descrittore->tipo_riga, voce.first, da, a_data);
        if (!aperta)
            return true;
        const QSet<int> &causali = proprio ? m_causali_anno : causaliAnno(anno);
        const Testi_fonte &tx = kTesti[f];
        // The selection's number range, causals and account.
        const auto filtrata = [&](const Riga_fonte &x) {
            return (scheda && proprio && (x.numero < m_r.numero_iniziale || x.numero > m_r.numero_finale)) ||
                   !causali.contains(x.causale) ||
                   (m_r.mmcc_cliente && m_r.ssss_cliente &&
                    (x.mmcc != m_r.mmcc_cliente || x.ssss != m_r.ssss_cliente)) ||
                   (m_r.mmcc_fornitore && m_r.ssss_fornitore &&
                    (x.mmcc != m_r.mmcc_fornitore || x.ssss != m_r.ssss_fornitore));
        };
        const auto mancante = [&](const Riga_fonte &x) {
            ++esito.testate_mancanti;
            if (esito.mancanti.size() < 20)
                esito.mancanti << Testo_testata_mancante(fonte, x);
        };
        // A receipt without its header reaches the card only as missing.
        it.Scarti([&](Righe_fonte::Scarto scarto, const Riga_fonte &x) {
            if (scarto == Righe_fonte::Scarto::Testata && !filtrata(x))
                mancante(x);
        });
        Riga_fonte r;
        while (it.Prossima(r)) {
            if (abbandonato(
                    op,
                    [&] {
                        return QString::fromUtf8(tx.avanzamento) + QString::number(r.numero) + QStringLiteral(" del ") +
                               testoDataScheda(r.data);
                    },
                    1))
                return false;
            if (fonte == Fonte_righe::Ddt)
                v.garanzia.clear();
            if (filtrata(r))
                continue;
            if (!m_lotto.isEmpty() && fonte != Fonte_righe::Ricevute && v.lotto != m_lotto)
                continue;
            if (!m_telaio.isEmpty() && v.telaio != m_telaio)
                continue;
            // The causal stands current since the source accepted the line.
            const Causale_scheda &c = causale(*anno.causali, r.causale);
            if (!r.testata) {
                mancante(r);
                continue;
            }
            const Valori_testata h = leggiTestata(fonte, *testate, r, c);
            const int entrata = depositoValido(fonte == Fonte_righe::Ricevute ? 0 : r.deposito_entrata);
            const int uscita =
                depositoValido(fonte == Fonte_righe::Ricevute && !m_r.gestione_depositi ? 0 : r.deposito_uscita);
            if (!m_destinazione.isEmpty() && (fonte == Fonte_righe::Fatture || fonte == Fonte_righe::Ddt) &&
                h.destinazione != m_destinazione)
                continue;
            if (scheda && m_r.documento && h.n_documento != m_r.documento)
                continue;
            if (m_r.commessa && h.commessa != m_r.commessa)
                continue;
            if (m_r.deposito > 0 && entrata != m_r.deposito && uscita != m_r.deposito)
                continue;
            if (m_r.persona && h.persona != m_r.persona)
                continue;
            m_accettata = true;
            if (!scrivi(a, voce, r, v, h, c, entrata, uscita, anno.anno, proprio, giacenza_anno))
                return false;
        }
        return true;
    }

    static QString fonte_garanzia(const Table &t) { return testo(t, "GARANZIA").toUpper(); }

    // A year's causal read once per run.
    const Causale_scheda &causale(const Tabella &causali, int codice)
    {
        auto &anno = m_causali_lette[&causali];
        auto i = anno.find(codice);
        if (i == anno.end())
            i = anno.insert(codice, Leggi_causale_scheda(causali));
        return *i;
    }

    bool scrivi(const Articolo_scheda &a, const std::pair<QString, QString> &voce, const Riga_fonte &r,
                const Valori_riga &v, const Valori_testata &h, const Causale_scheda &c, int entrata, int uscita,
                int anno, bool proprio, double giacenza_anno)
    {
        const double netto = a.lordo ? v.importo : r.valore;
        const Colonne_scheda col = Colonne_riga_scheda(c, r.quantita, netto, entrata, uscita, m_r.deposito);
        const bool scheda = m_modo == Modo::Scheda;
        if (scheda && proprio) {
            const bool prima = m_r.data_iniziale.isValid() && (!r.data.isValid() || r.data < m_r.data_iniziale);
            if (m_r.riepilogo || prima) {
                somma(col);
                if (prima && !m_r.riepilogo)
                    m_apertura = true;
                return true;
            }
        }
        Tabella &t = *m_r.scheda;
        t.AppendBlank();
        t.ReplaceDouble("N_REGISTRA", r.numero);
        t.ReplaceDate("DATA_REG", r.data);
        t.ReplaceDouble("CAUSALE", r.causale);
        scriviArticolo(t, a);
        t.ReplaceDouble("QTA", r.quantita);
        t.ReplaceDouble("IMPORTO", v.importo);
        t.ReplaceString("GARANZIA", v.garanzia);
        t.ReplaceString("UM", v.um);
        t.ReplaceDouble("DEP_ENTRA", entrata);
        t.ReplaceDouble("DEP_ESCE", uscita);
        t.ReplaceDouble("N_DOCUMENT", h.n_documento);
        t.ReplaceDate("DATA_DOC", h.data_documento);
        t.ReplaceDouble("MMCCMOV", h.mmcc);
        t.ReplaceDouble("SSSSMOV", h.ssss);
        t.ReplaceString("DESCCAU", c.desc);
        t.ReplaceString("DESCCLIFOR", nomeConto(h));
        scriviColonne(t, col);
        t.ReplaceDouble("NUMFAT", h.numfat);
        t.ReplaceDate("DATFAT", h.datfat);
        t.ReplaceDouble("N_LAVOFFIC", h.n_lavoffic);
        t.ReplaceString("PERIODOPRE",
                        proprio ? QStringLiteral("elaborato") : QStringLiteral("per il ") + Numero_con_zeri(anno, 4));
        t.ReplaceDouble("DSC1", v.sconto1);
        t.ReplaceDouble("DSC2", v.sconto2);
        t.ReplaceDouble("DSC3", v.scontolist);
        t.ReplaceDouble("PREZZO", v.prezzo);
        const QString importo = Testo_importo_scheda(v.garanzia, v.um, v.importo);
        t.ReplaceString("IMPODS", importo);
        t.ReplaceString("IMPODSNET", importo);
        t.ReplaceString("TIPOMOV", Tipo_movimento_scheda(c.tipo));
        t.ReplaceDouble("PNETTO", netto != 0 && r.quantita != 0 ? netto / r.quantita : 0.0);
        t.ReplaceDouble("IMPNETTO", netto);
        t.ReplaceDouble("MSC1", h.msc1);
        t.ReplaceDouble("MSC2", h.msc2);
        t.ReplaceDouble("MSC3", h.msc3);
        t.ReplaceDouble("QTACARTOT", col.qtacar + col.qtaini);
        if (t.FieldNum("ANNO") > 0) {
            t.ReplaceDouble("ANNO", anno);
            t.ReplaceString("ROTTURA", rottura(a, anno));
            t.ReplaceDouble("GIAANN", proprio ? a.artgia : giacenza_anno);
        }
        switch (m_r.descrittore->voci) {
        case Voci_scheda::Mezzi:
            t.ReplaceString("TELAIO", v.telaio);
            break;
        case Voci_scheda::Vari:
            t.ReplaceString("DESCPUN", v.descrizione);
            break;
        case Voci_scheda::Gruppi:
            t.ReplaceString("ARTCOD", voce.first);
            t.ReplaceString("ARTDES", voce.second);
            break;
        case Voci_scheda::Articoli:
            break;
        }
        t.Commit();
        ++esito.righe;
        return true;
    }

    static QString rottura(const Articolo_scheda &a, int anno)
    {
        return a.codice + QLatin1Char('|') + QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
    }

    static void scriviArticolo(Tabella &t, const Articolo_scheda &a)
    {
        t.ReplaceString("ARTICOLO", a.codice);
        t.ReplaceString("DESCART", a.desc);
        if (t.FieldNum("COD_ART_FO") > 0)
            t.ReplaceString("COD_ART_FO", a.cod_art_fo);
        t.ReplaceDouble("ARTGIA", a.artgia);
        t.ReplaceDouble("ARTINI", a.artini);
        t.ReplaceString("GRUPPOLIS", a.gruppolis);
        t.ReplaceDouble("RECART", a.record);
    }

    static void scriviColonne(Tabella &t, const Colonne_scheda &c)
    {
        t.ReplaceDouble("QTACAR", c.qtacar);
        t.ReplaceDouble("QTACARCO", c.qtacarco);
        t.ReplaceDouble("QTASCA", c.qtasca);
        t.ReplaceDouble("QTAGIA", c.qtagia);
        t.ReplaceDouble("QTAINI", c.qtaini);
        t.ReplaceDouble("VALCAR", c.valcar);
        t.ReplaceDouble("VALSCA", c.valsca);
        t.ReplaceDouble("VALINI", c.valini);
    }

    void somma(const Colonne_scheda &c)
    {
        m_totali.qtacar += c.qtacar;
        m_totali.qtacarco += c.qtacarco;
        m_totali.qtasca += c.qtasca;
        m_totali.qtaini += c.qtaini;
        m_totali.valcar += c.valcar;
        m_totali.valsca += c.valsca;
        m_totali.valini += c.valini;
        m_totali.qtagia = m_totali.qtaini + m_totali.qtacar - m_totali.qtasca;
    }

    QString nomeConto(const Valori_testata &h)
    {
        if (m_r.riepilogo && m_modo == Modo::Scheda)
            return {};
        if (m_selezionato_conto)
            return m_r.nome_conto;
        if (h.mmcc < 1 || h.ssss < 1 || (h.tipo_conto != u"C" && h.tipo_conto != u"F"))
            return {};
        return nome(h.tipo_conto, h.mmcc, h.ssss);
    }

    QString nome(const QString &tipo, int mmcc, int ssss)
    {
        const QString chiave = tipo + Chiave_conto(mmcc, ssss);
        const auto i = m_nomi.constFind(chiave);
        if (i != m_nomi.constEnd())
            return *i;
        Conto_cercato c;
        c.clienti = m_r.clienti;
        c.fornitor = m_r.fornitori;
        c.mmcc = mmcc;
        c.ssss = ssss;
        c.tipo = tipo;
        const bool tabella = tipo == u"C" ? m_r.clienti != nullptr : m_r.fornitori != nullptr;
        QString n;
        if (tabella && Trova_conto(c) > 0)
            n = c.nome;
        m_nomi.insert(chiave, n);
        return n;
    }

    // The end of an item: its opening row, its summary row, its entry in
    // the processed list.
    void fineArticolo(const Articolo_scheda &a)
    {
        Tabella &t = *m_r.scheda;
        if (m_apertura) {
            const QString giorno = testoDataScheda(m_r.data_iniziale.addDays(-1));
            t.AppendBlank();
            scriviArticolo(t, a);
            t.ReplaceString("DESCCAU", QStringLiteral("Saldi al ") + giorno);
            scriviColonne(t, m_totali);
            t.ReplaceString("PERIODOPRE", QStringLiteral("al ") + giorno);
            t.ReplaceDouble("QTACARTOT", m_totali.qtacar + m_totali.qtaini);
            if (t.FieldNum("ANNO") > 0) {
                t.ReplaceDouble("ANNO", m_r.anno.anno);
                t.ReplaceString("ROTTURA", rottura(a, m_r.anno.anno));
                t.ReplaceDouble("GIAANN", a.artgia);
            }
            t.Commit();
            ++esito.righe;
        }
        if (m_r.riepilogo && m_accettata) {
            t.AppendBlank();
            scriviArticolo(t, a);
            t.ReplaceBlank("GRUPPOLIS");
            if (m_r.descrittore->voci == Voci_scheda::Articoli && a.mmcc_forab > 0 && a.ssss_forab > 0)
                t.ReplaceString("DESCCLIFOR", nome(QStringLiteral("F"), a.mmcc_forab, a.ssss_forab));
            scriviColonne(t, m_totali);
            t.ReplaceDouble("QTACARTOT", m_totali.qtacar + m_totali.qtaini);
            t.Commit();
            ++esito.righe;
        }
        if (m_accettata) {
            ++esito.articoli;
            if (!m_r.riepilogo && m_r.selezionati) {
                Tabella &s = *m_r.selezionati;
                s.AppendBlank();
                s.ReplaceString("CODICE", a.codice);
                s.ReplaceString("DESC", a.desc);
                if (s.FieldNum("COD_ART_FO") > 0)
                    s.ReplaceString("COD_ART_FO", a.cod_art_fo);
                s.Commit();
            }
        }
    }

    void inizioArticolo()
    {
        m_totali = {};
        m_apertura = false;
        m_accettata = false;
    }

    // The card's year's ticked codes.
    QSet<int> codiciSelezionati() const
    {
        QSet<int> s;
        const QString &t = m_r.causali_selezionate;
        for (qsizetype i = t.indexOf(QLatin1Char('|')); i >= 0; i = t.indexOf(QLatin1Char('|'), i + 1))
            s.insert(t.mid(i + 1, 3).trimmed().toInt());
        return s;
    }

    // The causals of an earlier year the ticks stand for: every causal when
    // all are ticked, else those of the same kind and description as a
    // ticked causal of the card's year.
    const QSet<int> &causaliAnno(const Tabelle_scheda &anno)
    {
        auto i = m_causali_precedenti.find(anno.anno);
        if (i != m_causali_precedenti.end())
            return *i;
        QSet<QString> nomi;
        Tabella &c = *m_r.anno.causali;
        for (int codice : m_causali_anno) {
            if (codice <= 0 || uint32_t(codice) > c.RecCount())
                continue;
            c.Go(uint32_t(codice));
            nomi.insert(c.GetTrimString("TIPO").toUpper() + QLatin1Char('|') + c.GetTrimString("DESC").toUpper());
        }
        QSet<int> s;
        Tabella &p = *anno.causali;
        for (uint32_t n = 1; n <= p.RecCount(); ++n) {
            p.Go(n);
            if (p.IsDeleted())
                continue;
            if (m_r.tutte_le_causali ||
                nomi.contains(p.GetTrimString("TIPO").toUpper() + QLatin1Char('|') + p.GetTrimString("DESC").toUpper()))
                s.insert(int(n));
        }
        return *m_causali_precedenti.insert(anno.anno, s);
    }

    double giacenzaAnno(const Tabelle_scheda &anno, const QString &codice)
    {
        if (!anno.articoli)
            return 0;
        anno.articoli->SetOrder(1);
        anno.articoli->SetSoftSeek(false);
        if (anno.articoli->Seek(codice.leftJustified(20, QLatin1Char(' '), true)) &&
            anno.articoli->GetTrimString("CODICE").toUpper() == codice)
            return anno.articoli->GetDouble("GIACENZA");
        return 0;
    }

    bool fonteAttiva(Fonte_righe f) const
    {
        if (!m_r.leggi[int(f)])
            return false;
        if (f != Fonte_righe::Movimenti && m_r.persona)
            return false;
        if (f == Fonte_righe::Ricevute && !m_lotto.isEmpty())
            return false;
        return true;
    }

    // The Esc question's caption.
    QString titolo() const
    {
        switch (m_r.descrittore->voci) {
        case Voci_scheda::Mezzi:
            return QStringLiteral(" Schede Mezzi ");
        case Voci_scheda::Vari:
            return QStringLiteral(" Schede Vari ");
        case Voci_scheda::Gruppi:
            return QStringLiteral(" Schede Gruppi ");
        case Voci_scheda::Articoli:
            break;
        }
        return QStringLiteral(" Schede Articoli ");
    }

    // One item's lines, source by source (a group's, article by article);
    // with precedenti, each source's earlier years after the card's year.
    bool righeVoce(Operazione_lunga &op, const Articolo_scheda &a, bool precedenti)
    {
        const std::vector<Fonte_righe> &fonti = m_r.descrittore->fonti;
        for (const auto &voce : a.articoli)
            for (size_t i = 0; i < fonti.size(); ++i) {
                if (!fonteAttiva(fonti[i]))
                    continue;
                if (!passata(op, m_r.anno, int(i), a, voce, true, 0))
                    return false;
                if (precedenti)
                    for (const Tabelle_scheda &p : m_r.precedenti)
                        if (!passata(op, p, int(i), a, voce, false, giacenzaAnno(p, voce.first)))
                            return false;
            }
        return true;
    }

    bool voce(Operazione_lunga &op, const Articolo_scheda &a)
    {
        inizioArticolo();
        if (!righeVoce(op, a, !m_r.riepilogo))
            return false;
        fineArticolo(a);
        return true;
    }

    Tabella &tabellaVoci() const { return m_r.anno.voci ? *m_r.anno.voci : *m_r.anno.articoli; }

    Esito_scheda calcola()
    {
        Operazione_lunga op(m_r.avanzamento, titolo());
        m_op = &op;
        op.mostra(QStringLiteral(" Selezione Dati %1 in corso ...").arg(m_r.anno.anno), 0);
        const Voci_scheda voci = m_r.descrittore->voci;
        const auto passo = [&](const QString &chiave) {
            return !abbandonato(
                op, [&] { return QStringLiteral(" Elaborazione in corso ... Codice ") + chiave; }, 0);
        };
        if (voci == Voci_scheda::Vari && m_r.codici_punto) {
            // The special codes stand in for the first code of the range:
            // none in the range, none of them.
            Valori_selezione_articoli inizio = m_r.selezione;
            inizio.status.clear();
            bool nel_campo = false;
            Scorri_articoli(tabellaVoci(), inizio,
                            [&nel_campo](Tabella &) {
                                nel_campo = true;
                                return false;
                            },
                            {});
            if (!nel_campo)
                return esito;
            for (const QString &codice : Codici_punto())
                if (!passo(codice) || !voce(op, codicePunto(codice, m_r.selezione.ordine)))
                    break;
            return esito;
        }
        Valori_selezione_articoli selezione = m_r.selezione;
        if (voci == Voci_scheda::Gruppi)
            selezione.mmcc = selezione.ssss = 0; // GRUPPI names its supplier MMCC_UFORN
        const bool fornitore_gruppo = m_r.mmcc_gruppo > 0 && m_r.ssss_gruppo > 0;
        Scorri_articoli(
            tabellaVoci(), selezione,
            [&](Tabella &t) {
                if (voci == Voci_scheda::Gruppi && fornitore_gruppo &&
                    (intero(t, "MMCC_UFORN") != m_r.mmcc_gruppo || intero(t, "SSSS_UFORN") != m_r.ssss_gruppo))
                    return true;
                Articolo_scheda a;
                if (!leggiArticolo(t, a, m_r.anno))
                    return false;
                return voce(op, a);
            },
            passo);
        return esito;
    }

    Esito_scheda calcolaAnno(const QString &codice)
    {
        Operazione_lunga op(m_r.avanzamento, titolo());
        m_op = &op;
        m_r.scheda->Zap();
        Tabella &voci = tabellaVoci();
        voci.SetOrder(1);
        voci.SetSoftSeek(false);
        const int larghezza = m_r.descrittore->voci == Voci_scheda::Gruppi ? 10 : 20;
        const QString c = codice.trimmed().toUpper();
        if (c.isEmpty() || !voci.Seek(c.leftJustified(larghezza, QLatin1Char(' '), true)) ||
            voci.GetTrimString("CODICE").toUpper() != c)
            return esito;
        Articolo_scheda a;
        if (!leggiArticolo(voci, a, m_r.anno))
            return esito;
        if (m_r.descrittore->voci == Voci_scheda::Vari)
            a.lordo = a.lordo || Codice_punto_lordo(c);
        inizioArticolo();
        righeVoce(op, a, false);
        return esito;
    }

private:
    const Richiesta_scheda &m_r;
    Modo m_modo;
    Operazione_lunga *m_op = nullptr; // the run's, for the loops outside the line passes
    Passo_operazione m_passo;
    int m_conto_mmcc = 0, m_conto_ssss = 0;
    bool m_selezionato_conto = false;
    QString m_lotto, m_destinazione, m_telaio;
    QSet<int> m_causali_anno;
    QHash<int, QSet<int>> m_causali_precedenti;
    QHash<QString, QString> m_nomi;
    QHash<const Tabella *, QHash<int, Causale_scheda>> m_causali_lette;
    Colonne_scheda m_totali;
    bool m_apertura = false, m_accettata = false;
};

const Campo_tracciato kCampi_scheda[] = {
    {"N_REGISTRA", 'N', 6, 0},  {"DATA_REG", 'D', 8, 0},    {"CAUSALE", 'N', 3, 0},    {"ARTICOLO", 'C', 20, 0},
    {"DESCART", 'C', 90, 0},    {"COD_ART_FO", 'C', 20, 0}, {"QTA", 'N', 15, 3},       {"IMPORTO", 'N', 15, 2},
    {"GARANZIA", 'C', 1, 0},    {"UM", 'C', 2, 0},          {"DEP_ENTRA", 'N', 2, 0},  {"DEP_ESCE", 'N', 2, 0},
    {"N_DOCUMENT", 'N', 6, 0},  {"DATA_DOC", 'D', 8, 0},    {"MMCCMOV", 'N', 4, 0},    {"SSSSMOV", 'N', 4, 0},
    {"DESCCAU", 'C', 30, 0},    {"DESCCLIFOR", 'C', 30, 0}, {"ARTGIA", 'N', 15, 3},    {"ARTINI", 'N', 15, 3},
    {"GRUPPOLIS", 'C', 140, 0}, {"QTACAR", 'N', 15, 3},     {"QTACARCO", 'N', 15, 3},  {"QTASCA", 'N', 15, 3},
    {"QTAGIA", 'N', 15, 3},     {"QTAINI", 'N', 15, 3},     {"VALCAR", 'N', 15, 2},    {"VALSCA", 'N', 15, 2},
    {"VALINI", 'N', 15, 2},     {"RECART", 'N', 6, 0},      {"NUMFAT", 'N', 6, 0},     {"DATFAT", 'D', 8, 0},
    {"N_LAVOFFIC", 'N', 6, 0},  {"PERIODOPRE", 'C', 30, 0}, {"DSC1", 'N', 5, 2},       {"DSC2", 'N', 5, 2},
    {"DSC3", 'N', 5, 2},        {"PREZZO", 'N', 15, 4},     {"IMPODS", 'C', 15, 0},    {"TIPOMOV", 'C', 25, 0},
    {"PNETTO", 'N', 15, 4},     {"IMPNETTO", 'N', 15, 2},   {"IMPODSNET", 'C', 15, 0}, {"MSC1", 'N', 5, 2},
    {"MSC2", 'N', 5, 2},        {"MSC3", 'N', 5, 2},        {"QTACARTOT", 'N', 13, 3}, {"ANNO", 'N', 4, 0},
    {"ROTTURA", 'C', 25, 0},    {"GIAANN", 'N', 13, 3},
};

} // namespace

Causale_scheda Leggi_causale_scheda(const Table &t)
{
    const Segni_causale s = Segni_della_causale(t);
    Causale_scheda c;
    c.desc = testo(t, "DESC");
    c.tipo = testo(t, "TIPO").toUpper();
    c.cli_for = testo(t, "CLI_FOR").toUpper();
    c.giacenza = s.giacenza;
    c.giacenzain = s.giacenzain;
    c.car_qta_co = s.car_qta_co;
    c.car_valore = s.car_valore;
    c.sca_valore = s.sca_valore;
    return c;
}

Colonne_scheda Colonne_riga_scheda(const Causale_scheda &c, double qta, double netto, int entrata, int uscita,
                                   int deposito)
{
    auto segno = [](const QString &s) { return s.trimmed(); };
    const QString giacenza = segno(c.giacenza);
    const QString gin = segno(c.giacenzain);
    const bool iniziale = gin == u"+" || gin == u"-";
    QString tipo = c.tipo;
    const bool due_depositi = entrata > 0 && uscita > 0;
    if (giacenza.isEmpty() && (tipo == u"M" || tipo == u"B") && due_depositi) {
        if (deposito > 0) {
            if (entrata == deposito)
                tipo = QStringLiteral("C");
            else if (uscita == deposito)
                tipo = QStringLiteral("S");
        } else {
            tipo = QStringLiteral("1");
        }
    }
    Colonne_scheda r;
    const bool sign_giac = giacenza == u"+" || giacenza == u"-";
    if ((tipo == u"C" || tipo == u"1") && !iniziale) {
        r.carico = true;
        if (sign_giac)
            r.qtacar = Effetto_segno(giacenza, qta);
        else if (tipo == u"1" || (deposito > 0 && due_depositi && entrata == deposito))
            r.qtacar = qta;
        r.qtacarco = Effetto_segno(c.car_qta_co, qta);
        r.valcar = Effetto_segno(c.car_valore, netto);
    }
    if (QStringLiteral("FARDHKNLIBSVJ1").contains(tipo) && tipo.size() == 1 && !iniziale) {
        r.scarico = true;
        if (sign_giac)
            r.qtasca = -Effetto_segno(giacenza, qta);
        else if (tipo == u"1" || (tipo == u"S" && deposito > 0 && due_depositi && uscita == deposito))
            r.qtasca = qta;
        r.valsca = Effetto_segno(c.sca_valore, netto);
    }
    if (tipo == u"M" || iniziale) {
        r.iniziale = true;
        r.qtaini = Effetto_segno(giacenza, qta);
        r.valini = Effetto_segno(giacenza, netto);
    }
    r.qtagia = r.qtaini + r.qtacar - r.qtasca;
    return r;
}

QString Tipo_movimento_scheda(const QString &t)
{
    if (t.size() != 1)
        return QStringLiteral("*** errore ***");
    if (t == u"C" || t == u"M")
        return QStringLiteral("Carico / Inventario");
    if (QStringLiteral("FARDHKN").contains(t))
        return QStringLiteral("Fattura / Nota di Credito");
    if (t == u"L")
        return QStringLiteral("Fattura Proforma");
    if (t == u"I")
        return QStringLiteral("Ricevuta Fiscale");
    if (t == u"B")
        return QStringLiteral("DDT");
    if (t == u"S")
        return QStringLiteral("Scarico");
    if (t == u"V")
        return QStringLiteral("Vendita al Dettaglio");
    if (t == u"J")
        return QStringLiteral("Reso Vendita al Dettaglio");
    return QStringLiteral("*** errore ***");
}

QString Testo_importo_scheda(const QString &garanzia, const QString &um, double importo)
{
    if (garanzia.trimmed().toUpper() == u"S")
        return QStringLiteral("Garanzia");
    const QString u = um.trimmed().toUpper();
    if (u == u"OM" || u == u"IM")
        return QStringLiteral("Omaggio");
    if (u == u"SM")
        return QStringLiteral("S.Merce");
    Formato_picture f;
    f.picture = QStringLiteral("@ZE 999.999.999,99");
    f.decimali = 2;
    return Formatta_picture(importo, f);
}

Nuova_tabella_lavoro Tracciato_scheda(const QString &cartella, const QString &file)
{
    return Tracciato_lavoro(cartella, file, kCampi_scheda, std::size(kCampi_scheda));
}

Nuova_tabella_lavoro Tracciato_scheda(const QString &cartella, const QString &file, const Descrittore_scheda &d)
{
    Nuova_tabella_lavoro n = Tracciato_scheda(cartella, file);
    const auto aggiungi = [&n](const char *nome, int larghezza) {
        n.nomi << QString::fromLatin1(nome);
        n.tipi.push_back('C');
        n.larghezze.push_back(larghezza);
        n.decimali.push_back(0);
    };
    switch (d.voci) {
    case Voci_scheda::Mezzi: {
        // The vehicle's record: the frame where the article's has the
        // supplier's code, no year, break key or year stock.
        Nuova_tabella_lavoro m{.cartella = n.cartella, .file = n.file};
        for (qsizetype i = 0; i < n.nomi.size(); ++i) {
            const QString &nome = n.nomi.at(i);
            if (nome == u"ANNO" || nome == u"ROTTURA" || nome == u"GIAANN")
                continue;
            m.nomi << (nome == u"COD_ART_FO" ? QStringLiteral("TELAIO") : nome);
            m.tipi.push_back(n.tipi.at(size_t(i)));
            m.larghezze.push_back(n.larghezze.at(size_t(i)));
            m.decimali.push_back(n.decimali.at(size_t(i)));
        }
        return m;
    }
    case Voci_scheda::Vari:
        aggiungi("DESCPUN", 90);
        break;
    case Voci_scheda::Gruppi:
        aggiungi("ARTCOD", 20);
        aggiungi("ARTDES", 90);
        break;
    case Voci_scheda::Articoli:
        break;
    }
    return n;
}

Nuova_tabella_lavoro Tracciato_articoli_scheda(const QString &cartella, const QString &file)
{
    return {.cartella = cartella,
            .file = file,
            .nomi = {QStringLiteral("CODICE"), QStringLiteral("DESC"), QStringLiteral("COD_ART_FO")},
            .tipi = {'C', 'C', 'C'},
            .larghezze = {20, 90, 20},
            .decimali = {0, 0, 0}};
}

const Descrittore_scheda &Scheda_articoli()
{
    static const Descrittore_scheda d{
        QStringLiteral("A"), {Fonte_righe::Movimenti, Fonte_righe::Fatture, Fonte_righe::Ddt, Fonte_righe::Ricevute}};
    return d;
}

const Descrittore_scheda &Scheda_mezzi()
{
    static const Descrittore_scheda d{QStringLiteral("M"),
                                      {Fonte_righe::Movimenti, Fonte_righe::Fatture, Fonte_righe::Ddt},
                                      Voci_scheda::Mezzi,
                                      QStringLiteral("MEZZI")};
    return d;
}

const Descrittore_scheda &Scheda_vari()
{
    static const Descrittore_scheda d{
        QStringLiteral("V"),
        {Fonte_righe::Movimenti, Fonte_righe::Fatture, Fonte_righe::Ddt, Fonte_righe::Ricevute},
        Voci_scheda::Vari,
        QStringLiteral("ARTVAR")};
    return d;
}

const Descrittore_scheda &Scheda_gruppi()
{
    static const Descrittore_scheda d{
        QStringLiteral("A"),
        {Fonte_righe::Movimenti, Fonte_righe::Fatture, Fonte_righe::Ddt, Fonte_righe::Ricevute},
        Voci_scheda::Gruppi,
        QStringLiteral("GRUPPI")};
    return d;
}

const QStringList &Codici_punto()
{
    static const QStringList c{QStringLiteral(".1"), QStringLiteral(".2"), QStringLiteral(".4"), QStringLiteral(".5"),
                               QStringLiteral(".6"), QStringLiteral(".7"), QStringLiteral(".8"), QStringLiteral(".9")};
    return c;
}

bool Codice_punto_lordo(const QString &codice)
{
    static const QStringList l{QStringLiteral(".1"), QStringLiteral(".3"), QStringLiteral(".4"), QStringLiteral(".5"),
                               QStringLiteral(".6"), QStringLiteral(".7"), QStringLiteral(".9")};
    return l.contains(codice.trimmed());
}

Esito_scheda Calcola_scheda(const Richiesta_scheda &r)
{
    Q_ASSERT(r.anno.articoli && r.scheda);
    Calcolo c(r, Calcolo::Modo::Scheda);
    return c.calcola();
}

Esito_scheda Calcola_scheda_anno(const Richiesta_scheda &r, const QString &articolo)
{
    Q_ASSERT(r.anno.articoli && r.scheda);
    Calcolo c(r, Calcolo::Modo::Anni);
    return c.calcolaAnno(articolo);
}

QString Testo_testata_mancante(Fonte_righe fonte, const Riga_fonte &r)
{
    return QString::fromUtf8(kTesti[int(fonte)].mancante) + QString::number(r.numero) + QStringLiteral(" del ") +
           testoDataScheda(r.data) + QStringLiteral(" inesistente.");
}

QString Testo_testate_mancanti(const Esito_scheda &e)
{
    if (e.testate_mancanti == 0)
        return {};
    QString t = QStringLiteral("ATTENZIONE !\n\nRighe senza testata non elaborate : %1\n\n").arg(e.testate_mancanti);
    t += e.mancanti.join(QLatin1Char('\n'));
    if (e.testate_mancanti > e.mancanti.size())
        t += QStringLiteral("\n...");
    return t;
}

} // namespace vorn
