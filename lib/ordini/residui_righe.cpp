#include "lib/ordini/residui_righe.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"

#include <cassert>

namespace vorn {

namespace {

bool Riga_speciale_residuo(const QString &articolo)
{
    const QString s = articolo.left(2).toUpper();
    return s == u".1" || s == u".2" || s == u".3" || s == u".5";
}

bool Senza_valore_speciale(const QString &articolo)
{
    const QString s = articolo.left(2).toUpper();
    return s == u".1" || s == u".3" || s == u".5";
}

struct Campo_residuo
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

Nuova_tabella_lavoro Tabella_da_campi(const QString &cartella, const QString &file,
                                      std::initializer_list<Campo_residuo> campi)
{
    Nuova_tabella_lavoro t{.cartella = cartella, .file = file};
    for (const Campo_residuo &c : campi) {
        t.nomi << QLatin1String(c.nome);
        t.tipi.push_back(c.tipo);
        t.larghezze.push_back(c.larghezza);
        t.decimali.push_back(c.decimali);
    }
    return t;
}

// The partner's place in the range: -1 below the start, 1 past the end.
int Posizione_partner(const Richiesta_giro_residui &r, Tabella &p)
{
    if (r.per_nome) {
        const QString nome = p.GetString("RAG_SOC").toUpper().leftJustified(30, u' ', true);
        if (nome < r.da_nome.toUpper().leftJustified(30, u' ', true))
            return -1;
        return nome > r.a_nome.toUpper().leftJustified(30, u' ', true) ? 1 : 0;
    }
    const int64_t codice = int64_t(p.GetLong("MMCC")) * 10000 + p.GetLong("SSSS");
    if (codice < int64_t(r.da_mmcc) * 10000 + r.da_ssss)
        return -1;
    return codice > int64_t(r.a_mmcc) * 10000 + r.a_ssss ? 1 : 0;
}

} // namespace

double Residuo_riga(double qtaord, double qtacons)
{
    return Arrotonda(3, qtaord - qtacons);
}

double Valore_residuo(const Riga_residua &r, const Sconti_residuo &s, bool senza_valore)
{
    const double residuo = Residuo_riga(r.qtaord, r.qtacons);
    if (residuo <= 0 || senza_valore || Unita_omaggio(r.um))
        return 0;
    if (r.importo == 0 || r.qtaord == 0 || Senza_valore_speciale(r.articolo))
        return 0;
    Parametri_importo_riga p{.modo = 2, .quantita = 1, .prezzo = r.importo};
    if (s.cliente) {
        p.sconto_doc1 = s.sconto1;
        p.sconto_doc2 = s.sconto2;
        p.sconto_doc3 = s.sconto_pag;
    } else if (s.sconto_pag > 0) {
        p.sconto_doc1 = s.sconto_pag;
    }
    const double scontato = Importo_riga(p);
    return Arrotonda(2, scontato / r.qtaord * residuo);
}

Dati_articolo_residuo Dati_articolo_riga(const QString &tipo, const QString &articolo, Tabella *articoli,
                                         Tabella *mezzi, Tabella *artvar)
{
    Dati_articolo_residuo d;
    const QString codice = articolo.trimmed();
    if (codice.isEmpty() || Riga_speciale_residuo(codice))
        return d;
    const QString t = tipo.trimmed().toUpper();
    const QString chiave = codice.toUpper().leftJustified(20, u' ', true);
    auto trova = [&chiave, &codice](Tabella *tab) {
        if (!tab)
            return false;
        tab->SetOrder(1);
        return tab->Seek(chiave) && tab->GetTrimString("CODICE").toUpper() == codice.toUpper();
    };
    if (t == u"A" || t == u"M") {
        Tabella *tab = t == u"A" ? articoli : mezzi;
        if (trova(tab)) {
            d.giacenza = tab->GetDouble("GIACENZA");
            d.impegnato = tab->GetDouble("IMPEGNATO");
            d.ordinato = tab->GetDouble("ORDINATO");
        }
    } else if (t == u"V" && trova(artvar)) {
        d.senza_valore = artvar->GetLong("TIPOCODICE") == 1;
    }
    return d;
}

QString Gruppo_ordine(int numero, const QDate &data)
{
    return Numero_con_zeri(numero, 6) + QStringLiteral(" del ") + Data_testo(data);
}

bool Data_in_intervallo(const QDate &data, const QDate &da, const QDate &a)
{
    if (da.isValid() && (!data.isValid() || data < da))
        return false;
    return !(data.isValid() && data > (a.isValid() ? a : QDate(2099, 12, 31)));
}

Nuova_tabella_lavoro Tabella_residui_clienti(const QString &cartella)
{
    return Tabella_da_campi(
        cartella, QStringLiteral("_ORDXRCL.DBF"),
        {{"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},
         {"UM", 'C', 2, 0},        {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},   {"PREZZO", 'N', 15, 4},
         {"SCONTO1", 'N', 5, 2},   {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},     {"QTACONS", 'N', 13, 3},
         {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},  {"COLORE", 'N', 2, 0},
         {"TAGLIA", 'N', 2, 0},    {"TIPO", 'C', 1, 0},       {"TELAIO", 'C', 20, 0},   {"MMCC", 'N', 4, 0},
         {"SSSS", 'N', 4, 0},      {"SIGLA_ORD", 'C', 3, 0},  {"LOTTO", 'N', 6, 0},     {"ARRIVATO", 'C', 1, 0},
         {"RESIDUO", 'N', 13, 3},  {"RAG_SOC", 'C', 30, 0},   {"VALRES", 'N', 15, 2},   {"GRUPPO", 'C', 25, 0},
         {"PUNTA", 'N', 6, 0},     {"PUNTADET", 'N', 6, 0},   {"GIACENZA", 'N', 13, 3}, {"IMPEGNATO", 'N', 13, 3},
         {"ORDINATO", 'N', 13, 3}, {"SALDOCLI", 'N', 15, 2}});
}

Nuova_tabella_lavoro Tabella_residui_fornitori(const QString &cartella)
{
    // NOTE as wide as the line's, so that no note is dropped by the copy.
    return Tabella_da_campi(
        cartella, QStringLiteral("_ORDXRFO.DBF"),
        {{"NUMERO", 'N', 6, 0},     {"DATA", 'D', 8, 0},      {"ARTICOLO", 'C', 20, 0},  {"DESC", 'C', 90, 0},
         {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},       {"QTAORD", 'N', 13, 3},    {"PREZZO", 'N', 15, 4},
         {"SCONTO1", 'N', 5, 2},    {"SCONTO2", 'N', 5, 2},   {"QTACONS", 'N', 13, 3},   {"DETTAGLIO", 'N', 4, 0},
         {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},  {"COLORE", 'N', 2, 0},     {"TAGLIA", 'N', 2, 0},
         {"TIPO", 'C', 1, 0},       {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},       {"SIGLA_ORD", 'C', 3, 0},
         {"RESIDUO", 'N', 13, 3},   {"RAG_SOC", 'C', 30, 0},  {"VALRES", 'N', 15, 2},    {"GRUPPO", 'C', 25, 0},
         {"PUNTA", 'N', 6, 0},      {"GIACENZA", 'N', 13, 3}, {"IMPEGNATO", 'N', 13, 3}, {"ORDINATO", 'N', 13, 3},
         {"NOTE", 'C', 50, 0},      {"CONSEGNA", 'D', 8, 0},  {"DATAEFF", 'D', 8, 0}});
}

Esito_giro_residui Giro_residui(const Richiesta_giro_residui &r)
{
    assert(r.partner && r.testate && r.righe && r.lavoro);
    Esito_giro_residui esito;
    Tabella &p = *r.partner, &t = *r.testate, &l = *r.righe, &w = *r.lavoro;
    const QString titolo = r.cliente ? QStringLiteral(" Ordini x Cliente ") : QStringLiteral(" Ordini x Fornitore ");
    Operazione_lunga op(r.avanzamento, titolo);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Selezione Ordini in corso ..."), 0);
    op.mostra(QString(), 1);
    w.Zap();
    t.SetOrder(2);
    l.SetOrder(1);
    for (Tabella *x : {r.articoli, r.mezzi, r.artvar})
        if (x)
            x->SetOrder(1);

    p.Refresh();
    p.SetOrder(r.per_nome ? 2 : 1);
    p.SetSoftSeek(true);
    p.Seek(r.per_nome ? r.da_nome.toUpper().leftJustified(30, u' ', true)
                      : Numero_con_spazi(r.da_mmcc, 4) + Numero_con_spazi(r.da_ssss, 4));
    p.SetSoftSeek(false);
    const QString parola = r.cliente ? QStringLiteral(" Cliente : ") : QStringLiteral(" Fornitore : ");
    for (; !p.Eof(); p.Skip(1)) {
        const int posizione = Posizione_partner(r, p);
        if (posizione > 0)
            break;
        const int mmcc = p.GetLong("MMCC"), ssss = p.GetLong("SSSS");
        op.mostra(parola + QString::number(mmcc) + u'/' + QString::number(ssss) + u' ' + p.GetTrimString("RAG_SOC"), 0);
        if (op.abbandonato()) {
            esito.abbandonato = true;
            break;
        }
        if (posizione < 0 || (r.partner_ok && !r.partner_ok(p)))
            continue;
        const QString rag_soc = p.GetTrimString("RAG_SOC").toUpper();
        const QString conto = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        t.SetSoftSeek(true);
        t.Seek(conto);
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetLong("MMCC") == mmcc && t.GetLong("SSSS") == ssss; t.Skip(1)) {
            const int numero = t.GetLong("NUMERO");
            const QDate data = t.GetDate("DATA");
            op.mostra(QStringLiteral(" Ordine N° ") + QString::number(numero) + QStringLiteral(" del ") +
                          Data_testo(data),
                      1);
            if (op.abbandonato()) {
                esito.abbandonato = true;
                break;
            }
            if (r.ordine_ok && !r.ordine_ok(t))
                continue;
            Sconti_residuo sconti{.sconto_pag = t.GetDouble("SCONTOPAG"), .cliente = r.cliente};
            if (r.cliente) {
                sconti.sconto1 = t.GetDouble("SCONTO1");
                sconti.sconto2 = t.GetDouble("SCONTO2");
            }
            const QString gruppo = Gruppo_ordine(numero, data);
            if (!l.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
                continue;
            for (; !l.Eof() && l.GetLong("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip(1)) {
                const Riga_residua riga{.tipo = l.GetTrimString("TIPO"),
                                        .articolo = l.GetTrimString("ARTICOLO"),
                                        .um = l.GetTrimString("UM"),
                                        .qtaord = l.GetDouble("QTAORD"),
                                        .qtacons = l.GetDouble("QTACONS"),
                                        .importo = l.GetDouble("IMPORTO")};
                const double residuo = Residuo_riga(riga.qtaord, riga.qtacons);
                if (residuo <= 0 || (r.riga_ok && !r.riga_ok(t, l)))
                    continue;
                const Dati_articolo_residuo dati =
                    Dati_articolo_riga(riga.tipo, riga.articolo, r.articoli, r.mezzi, r.artvar);
                w.AppendBlank();
                Copia_record(w, l);
                w.ReplaceDouble("RESIDUO", residuo);
                w.ReplaceString("RAG_SOC", rag_soc);
                w.ReplaceDouble("VALRES", Valore_residuo(riga, sconti, dati.senza_valore));
                w.ReplaceString("GRUPPO", gruppo);
                w.ReplaceLong("PUNTA", l.RecNo());
                w.ReplaceDouble("GIACENZA", dati.giacenza);
                w.ReplaceDouble("IMPEGNATO", dati.impegnato);
                w.ReplaceDouble("ORDINATO", dati.ordinato);
                if (r.completa)
                    r.completa(w, t, l);
                w.Commit();
                ++esito.righe;
            }
        }
        if (esito.abbandonato)
            break;
    }
    op.mostra(QString(), 0);
    op.mostra(QString(), 1);
    return esito;
}

} // namespace vorn
