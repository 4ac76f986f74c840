#include "demo/ordini_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/ordini_movimento.h"
#include "lib/documenti/registrazione.h"
#include "lib/liste/ricerche.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdint>

namespace vorn::demo {

namespace {

QString q(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

struct Caso
{
    uint64_t s = 20250611;
    int tra(int a, int b)
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return a + int((s >> 33) % uint64_t(b - a + 1));
    }
};

// A transport document delivers qta of a stored order line: delivered
// quantity, commitment and the order's state, in one bracket.
bool consegna(Ordine_cliente &o, uint32_t riga, double qta, const QDate &data)
{
    Tabella &testate = o.Tabella_di(QStringLiteral("ORDCLI"));
    Tabella &righe = o.Tabella_di(QStringLiteral("ORDMOVC"));
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    righe.Go(riga);
    const uint32_t recart = uint32_t(std::max(0, Trova_articolo(righe.GetTrimString("ARTICOLO"), articoli)));
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Consegna dimostrativa")))
        return false;
    Tabelle_ordine t{testate, righe, true};
    Consegna_ordine c;
    c.riga_ordine = riga;
    c.quantita = qta;
    if (!Aggiorna_ordini(t, true, c))
        return false;
    if (recart > 0) {
        Riga_progressivi r;
        if (!r.Apri(articoli, recart))
            return false;
        r.Somma("IMPEGNATO", -qta);
        r.Chiudi();
    }
    righe.Go(riga);
    const QString lista = Voce_ordine_preso(righe.GetLong("NUMERO"), righe.GetDate("DATA"), o.Record_testata());
    if (!Aggiorna_statoordini(t, lista, {}, data))
        return false;
    return reg.Termina();
}

bool annoOrdini(const std::filesystem::path &cartella, int anno, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), cli(QStringLiteral("CLIENTI")),
        iva(QStringLiteral("TAB_IVA"));
    if (!Apri_archivi(false, {&cau, &art, &cli, &iva}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle degli ordini non apribili in ") + q(cartella);
        return false;
    }
    int causale = 0;
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof() && causale == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"O")
            causale = int(cau.RecNo());
    // The order confirmation prints on the template shipped with the program.
    if (causale > 0 && cau.GetTrimString("MODULO").isEmpty() && cau.Rlock(uint32_t(causale))) {
        cau.Go(uint32_t(causale));
        cau.ReplaceString("MODULO", QStringLiteral("ORDINE_CLIENTE"));
        cau.Commit();
        cau.Unlock(0);
    }
    QFile modello(QDir(Area_comune_2).filePath(QStringLiteral("ORDINE_CLIENTE.ini")));
    if (!Area_comune_2.isEmpty() && !modello.exists() && modello.open(QIODevice::WriteOnly))
        modello.write("[Modello]\r\nModulo=ORDINE_CLIENTE.rtm\r\nDevice=1\r\nDialogo=1\r\n");
    std::vector<uint32_t> clienti;
    cli.SetOrder(1);
    for (cli.GoTop(); !cli.Eof() && clienti.size() < 12; cli.Skip(1))
        if (cli.GetInteger("SPLITPAY") != 1 && cli.GetInteger("MMCC") > 0 && cli.GetTrimString("NOTE2") != u"**" &&
            cli.GetTrimString("ARTSOLOCV") != u"1" && cli.GetTrimString("ESE_IVA").isEmpty())
            clienti.push_back(cli.RecNo());
    std::vector<QString> articoli;
    art.SetOrder(1);
    iva.SetOrder(1);
    for (art.GoTop(); !art.Eof() && articoli.size() < 30; art.Skip(1)) {
        const QString codice_iva = art.GetTrimString("ALIQUOTA");
        if (art.GetDouble("PREZZO_1") > 0 && !codice_iva.isEmpty() && iva.Seek(codice_iva) &&
            iva.GetDouble("ALIQUOTA") > 0)
            articoli.push_back(art.GetTrimString("CODICE"));
    }
    for (Tabella *t : {&cau, &art, &cli, &iva})
        t->Close();
    if (causale == 0 || clienti.empty() || articoli.size() < 4)
        return true;

    Ordine_cliente o;
    if (!o.Apri()) {
        *errore = QStringLiteral("ordini clienti non apribili in ") + q(cartella);
        return false;
    }
    Caso caso;
    const QDate oggi = QDate::currentDate();
    for (int k = 0; k < 12; ++k) {
        const QDate giorno(anno, 1 + k, 5 + caso.tra(0, 15));
        if (giorno > oggi)
            break;
        o.Nuovo();
        if (!o.Applica_causale(causale, false) || !o.Applica_cliente(clienti[size_t(k) % clienti.size()], true)) {
            *errore = QStringLiteral("causale o cliente degli ordini non utilizzabile");
            return false;
        }
        o.testata.data = giorno;
        if (o.testata.pagamento == 0)
            o.testata.pagamento = o.Applica_pagamento(1);
        o.testata.datacon = giorno.addDays(20);
        o.testata.sigla = QStringLiteral("DEM");
        QStringList usati;
        const int righe = caso.tra(2, 4);
        for (int i = 0; i < righe; ++i) {
            QString codice;
            do
                codice = articoli[size_t(caso.tra(0, int(articoli.size()) - 1))];
            while (usati.contains(codice));
            usati << codice;
            Nuova_riga_ordine r;
            r.articolo = codice;
            r.qta = caso.tra(2, 12);
            if (!o.Aggiungi_riga(r)) {
                *errore = QStringLiteral("articolo %1 non ordinabile").arg(codice);
                return false;
            }
        }
        if (!o.Salva()) {
            *errore = QStringLiteral("ordine del %1 non registrato").arg(giorno.toString(u"dd.MM.yyyy"));
            return false;
        }
        // Every third order is partly delivered.
        if (k % 3 == 1) {
            Tabella &righe_ordine = o.Tabella_di(QStringLiteral("ORDMOVC"));
            righe_ordine.Refresh();
            righe_ordine.SetOrder(1);
            if (righe_ordine.Seek(Numero_con_spazi(o.testata.numero, 6) +
                                  giorno.toString(QStringLiteral("yyyyMMdd"))) &&
                !consegna(o, righe_ordine.RecNo(), 1, giorno.addDays(7))) {
                *errore = QStringLiteral("consegna dell'ordine n° %1 non registrata").arg(o.testata.numero);
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool Riempi_ordini_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &cartella, int anno, QString *error)
{
    ui::ScriptedServices servizi;
    // The only message a save may give: another number than the one announced.
    bool ok = true;
    try {
        Imposta_aree_demo(areas, company, cartella);
        ok = annoOrdini(cartella, anno, error);
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        ok = false;
    }
    QStringList altri;
    for (const QString &t : servizi.prompts.texts())
        if (!t.startsWith(QStringLiteral("Assegnazione Ordine")))
            altri << t;
    if (!altri.isEmpty()) {
        *error = (ok ? QString() : *error + QStringLiteral(": ")) + altri.join(QLatin1Char('|'));
        ok = false;
    }
    Imposta_area_corrente({}, {});
    Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
