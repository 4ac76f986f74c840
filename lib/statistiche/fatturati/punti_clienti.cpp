/*
 * Sums points and amounts of invoice article lines into rows nested by the chosen levels.
 * Somma_punti_periodo handles one period per call and adds into the caller's
 * Livelli_raggruppamento, so a comparison takes one call with corrente true and one with it false
 * on the same object, in either order. Scrivi_punti then writes those rows into the table that
 * Tabella_clifart declares. The choice numbers tie the parts together: they index the captions,
 * split customer levels from article levels and, less an offset, become attribute enums.
 */
#include "lib/statistiche/fatturati/punti_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/righe_fattura.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

namespace vorn {

namespace calcolo_punti {

// The attributes' items stand at consecutive choice numbers.
static_assert(int(Scelta_punti::Categoria_prodotto) - int(Scelta_punti::Tipo_prodotto) ==
              int(Attributo_articolo::Categoria));
// Somma_punti_periodo turns a choice into an attribute by subtracting the first number of its
// block, so 20 - 13 = 7 has to be Attributo_cliente::Categoria. An item inserted inside the block
// of one enum alone stops the build instead of shifting the values.
static_assert(int(Scelta_punti::Categoria_cliente) - int(Scelta_punti::Regione) == int(Attributo_cliente::Categoria));

// Choices 1 and 13 to 20 depend on the customer and hold for a whole invoice; 2 to 12 change with
// the article of the line. A 0 would count as an article choice, so the first Livelli() entries of
// scelte must be real choices.
bool Scelta_cliente(int s)
{
    return s == 1 || s >= 13;
}

} // namespace calcolo_punti

// The item at index i belongs to choice i + 1: the article attributes fill 5 to 11, the class
// follows as 12 and the customer attributes start at 13.
QStringList Voci_scelte_punti()
{
    using namespace calcolo_punti;
    return QStringList{QStringLiteral("Cliente"), QStringLiteral("Fornitore"), QStringLiteral("Gruppo Prodotto"),
                       QStringLiteral("Prodotto")} +
           Voci_attributi_articolo(Attributo_articolo::Tipo_prodotto, Attributo_articolo::Categoria) +
           QStringList{QStringLiteral("Classe Prodotto")} + Voci_attributi_cliente();
}

// Choice 12 has its own shorter caption. The list answers for the others up to 19, choice 4 giving
// item 3, "Prodotto"; 20 and numbers out of range, 0 included, get the last caption.
QString Descrizione_scelta_punti(int scelta)
{
    using namespace calcolo_punti;
    if (scelta == int(Scelta_punti::Classe_prodotto))
        return QStringLiteral("Classe");
    if (scelta >= 1 && scelta <= 19)
        return Voci_scelte_punti()[scelta - 1];
    return QStringLiteral("Categoria");
}

// The names stand in the order of Somma_punti, whose values index the sums of a row, so the two
// must change together.
std::vector<const char *> Campi_somme_punti()
{
    using namespace calcolo_punti;
    return {"QTAFAT", "QTAFATPRE", "IMPFAT", "IMPFATPRE"};
}

bool Somma_punti_periodo(const Tabelle_punti &t, const Tabelle_comuni_punti &k, const Richiesta_punti &r,
                         const QDate &da, const QDate &a, bool corrente, Livelli_raggruppamento &livelli,
                         Avanzamento *avanzamento)
{
    using namespace calcolo_punti;
    Operazione_lunga op(avanzamento, QStringLiteral(" Punti x Cliente "));
    const Selezione_clienti_articoli &sel = r.selezione;
    const int n = livelli.Livelli();
    const QString fine = a.toString(QStringLiteral("yyyyMMdd"));
    // A null pointer is skipped here, but fatture, fatmov, clienti and articoli are dereferenced
    // further on and must be present.
    for (Tabella *x : {t.fatture, t.fatmov, t.clienti, t.articoli, t.fornitor, t.tipostma, t.tipoprod, t.gruppi,
                       t.classi, k.tab_prv, k.tipostat})
        if (x) {
            x->Refresh();
            x->SetOrder(1);
        }
    t.fatture->SetOrder(3);
    // With soft seek a start date without invoices lands on the next later one instead of at the
    // end of the table. It covers this one seek only.
    t.fatture->SetSoftSeek(true);
    t.fatture->Seek(da.toString(QStringLiteral("yyyyMMdd")));
    t.fatture->SetSoftSeek(false);
    std::array<Valore_livello, 4> valori;
    const Codici_articolo articoli{t.tipoprod, t.tipostma, t.gruppi, t.classi};
    for (; !t.fatture->Eof(); t.fatture->Skip()) {
        const QDate data = t.fatture->GetDate("DATA");
        const QString giorno = data.toString(QStringLiteral("yyyyMMdd"));
        // Text in yyyyMMdd form sorts like the dates, so "20240201" > "20240131" ends the loop: in
        // date order nothing later can belong to the period. An invalid date gives an empty text,
        // which passes here and is dropped by the data < da test.
        if (giorno > fine)
            break;
        if (op.abbandonato())
            return false;
        const int numero = t.fatture->GetInteger("NUMERO"), causa = t.fatture->GetInteger("CODCAUSA");
        const QString tipo = t.fatture->GetTrimString("TIPO_CAUSA").toUpper();
        const int mmcc = t.fatture->GetInteger("MMCC"), ssss = t.fatture->GetInteger("SSSS");
        op.mostra(QStringLiteral(" Documento N° ") + QString::number(numero) + QStringLiteral(" del ") +
                      data.toString(QStringLiteral("dd.MM.yyyy")),
                  1);
        if (data < da || !sel.Passa_codice_cliente(mmcc, ssss))
            continue;
        Tabella &cli = *t.clienti;
        // Both codes are compared again after the seek, so another customer's record cannot lend
        // its data. An invoice whose customer is not found adds nothing.
        if (!cli.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) || cli.GetInteger("MMCC") != mmcc ||
            cli.GetInteger("SSSS") != ssss)
            continue;
        if (!sel.Passa_cliente(Leggi_dati_cliente(cli)))
            continue;
        // The customer side of the chosen levels.
        for (int j = 0; j < n; ++j) {
            // These slots of valori stay valid for all lines of the invoice, while the line
            // callback rewrites the article slots; together they fill the first n before Righe
            // reads them.
            const int s = r.scelte[size_t(j)];
            if (!Scelta_cliente(s))
                continue;
            if (Scelta_punti(s) == Scelta_punti::Cliente) {
                const QString v = cli.GetTrimString("RAG_SOC");
                valori[size_t(j)] = v.isEmpty() ? Valore_livello::Da({}) : Valore_livello::Da(v);
                continue;
            }
            const QString v = Testo_attributo_cliente(Attributo_cliente(s - int(Scelta_punti::Regione)), cli,
                                                      {k.tab_prv, k.tab_reg, t.agenti, k.tipostat, k.zone});
            valori[size_t(j)] = Valore_o_mancante(v);
        }
        // Types N and Z count negatively: a line of 3 points and 12.50 adds -3 and -12.50.
        const bool meno = tipo == QLatin1String("N") || tipo == QLatin1String("Z");
        // A return inside the callback drops that line only. A false result ends the whole sum,
        // and what was added until then stays in livelli.
        const bool righe = Per_righe_fattura(*t.fatmov, numero, data, causa, op, [&](Tabella &mov) {
            if (mov.GetTrimString("TIPO").toUpper() != QLatin1String("A"))
                return;
            const QString codice = mov.GetTrimString("ARTICOLO").toUpper();
            const double punti = mov.GetDouble("PUNTI"), importo = mov.GetDouble("IMPORTO");
            if (!sel.Passa_codice_articolo(codice) || (!r.tutti && punti == 0))
                return;
            Tabella &art = *t.articoli;
            if (!art.Seek(codice.leftJustified(20, QLatin1Char(' '))) ||
                art.GetTrimString("CODICE").toUpper() != codice)
                return;
            if (!sel.Passa_articolo(Leggi_dati_articolo(art)))
                return;
            for (int j = 0; j < n; ++j) {
                const int s = r.scelte[size_t(j)];
                if (Scelta_cliente(s))
                    continue;
                QString v;
                switch (Scelta_punti(s)) {
                case Scelta_punti::Fornitore:
                    v = Fornitore_abituale(art, t.fornitor);
                    // The codes join the name, so suppliers with the same name give different
                    // values, such as "ALFA 40/12" and "ALFA 40/15".
                    if (!v.isEmpty())
                        v += QLatin1Char(' ') + QString::number(art.GetInteger("MMCC_FORAB")) + QLatin1Char('/') +
                             QString::number(art.GetInteger("SSSS_FORAB"));
                    break;
                case Scelta_punti::Prodotto:
                    v = art.GetString("DESC");
                    break;
                case Scelta_punti::Gruppo_prodotto:
                    v = Testo_attributo_articolo(Attributo_articolo::Gruppo, art, articoli);
                    break;
                case Scelta_punti::Classe_prodotto:
                    v = Testo_attributo_articolo(Attributo_articolo::Classe, art, articoli);
                    break;
                default:
                    // Choices 5 to 11 arrive here; 11 - 5 = 6 is Attributo_articolo::Categoria.
                    v = Testo_attributo_articolo(Attributo_articolo(s - int(Scelta_punti::Tipo_prodotto)), art,
                                                 articoli);
                    break;
                }
                valori[size_t(j)] = Valore_o_mancante(v);
            }
            const double segno = meno ? -1 : 1;
            for (Riga_livelli *riga : livelli.Righe(valori)) {
                auto &s = riga->somme;
                if (corrente) {
                    s[Qtafat] += segno * punti;
                    // Amounts are rounded after each addition, which keeps binary remainders from
                    // piling up over many lines; points are summed unrounded.
                    s[Impfat] = Arrotonda(2, s[Impfat] + segno * importo);
                } else {
                    s[Qtafatpre] += segno * punti;
                    s[Impfatpre] = Arrotonda(2, s[Impfatpre] + segno * importo);
                }
            }
        });
        if (!righe)
            return false;
    }
    return true;
}

Tabella_analisi Tabella_clifart()
{
    using namespace calcolo_punti;
    // GRUPPO and INDICE1 to INDICE4 are not among the fields listed here, so the index keys rely
    // on Campi_livelli to supply them.
    return {.nome = QStringLiteral("_CLIFART"),
            .file = QStringLiteral("_CLIFART.DBF"),
            .campi = Campi_livelli({{"QTAFAT", 'N', 15, 4},
                                    {"QTAFATPRE", 'N', 15, 4},
                                    {"QTADIF", 'N', 15, 4},
                                    {"IMPFAT", 'N', 15, 2},
                                    {"IMPFATPRE", 'N', 15, 2}}),
            .indici = {{QStringLiteral("_CLIFAR1.NTX"), QStringLiteral("GRUPPO")},
                       {QStringLiteral("_CLIFAR2.NTX"), QStringLiteral("INDICE1")},
                       {QStringLiteral("_CLIFAR3.NTX"), QStringLiteral("INDICE2")},
                       {QStringLiteral("_CLIFAR4.NTX"), QStringLiteral("INDICE3")},
                       {QStringLiteral("_CLIFAR5.NTX"), QStringLiteral("INDICE4")}}};
}

void Scrivi_punti(const Livelli_raggruppamento &livelli, Tabella &clifart)
{
    using namespace calcolo_punti;
    livelli.Scrivi(clifart, [](Table &t, const Riga_livelli &r) {
        // The difference is taken from the finished sums, so both periods must be in before the
        // writing: 120 points against 150 give -30.
        t.ReplaceDouble("QTADIF", r.somme[Qtafat] - r.somme[Qtafatpre]);
    });
}

} // namespace vorn
