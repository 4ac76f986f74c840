#include "lib/scambio/ordini_web.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scambio/import_ordini_agenti.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace fs = std::filesystem;

namespace vorn {

namespace {

QString file_configurazione_web()
{
    return Sessione_corrente().Area_1 + QStringLiteral("/AREAORDINIAGENTI.ini");
}

double numero_web(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? 0 : t.GetDouble(campo);
}
QString testo_web(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? QString() : t.GetString(campo).trimmed();
}
QDate data_web(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? QDate() : t.GetDate(campo);
}

struct Campo_websel
{
    const char *nome;
    char tipo;
    int larghezza;
};
constexpr Campo_websel kWebsel[] = {
    {"NUMERO", 'N', 6},    {"DATA", 'D', 8},     {"PARTITA", 'C', 11},  {"CLIWEB", 'C', 30},   {"MMCC", 'N', 4},
    {"SSSS", 'N', 4},      {"CLIENTE", 'C', 30}, {"CODAGE", 'N', 4},    {"DESCAGE", 'C', 40},  {"PORD", 'N', 6},
    {"PWCLI", 'N', 6},     {"PCLI", 'N', 6},     {"PNOT", 'N', 6},      {"ERRORE", 'C', 60},   {"NOTE", 'M', 10},
    {"SELEZIONE", 'L', 1}, {"PSEL", 'N', 6},     {"TELEFONO", 'C', 15}, {"TELUFF", 'C', 15},   {"CELLULARE", 'C', 15},
    {"PAGAMENTO", 'N', 4}, {"DESCPAG", 'C', 60}, {"LISTINO", 'N', 2},   {"IMPORTATO", 'N', 1}, {"NUMFOR", 'N', 6},
    {"DATFOR", 'D', 8},
};

// Fields of a new customer copied from WEBCLI.
const char *const kCampiClienteWeb[] = {"RAG_SOC", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP",
                                        "TELUFF",  "TELEFONO",  "TELEFAX",  "CELLULARE", "EMAIL",
                                        "DE_AGG1", "DE_AGG2",   "NOTE2"};

} // namespace

Impostazioni_web_agenti Leggi_impostazioni_web_agenti()
{
    Impostazioni_web_agenti imp;
    const fs::path file(file_configurazione_web().toStdString());
    if (!fs::exists(file))
        return imp;
    const IniFile ini(file);
    imp.area = ini.readString(QStringLiteral("AREA"), QStringLiteral("AREA WEBDBF")).trimmed();
    imp.excel = std::max(0, ini.readInteger(QStringLiteral("IMPORT"), QStringLiteral("EXCEL")));
    return imp;
}

struct Ordini_web::Impl
{
    Impostazioni_web_agenti imp;
    Tabella agenti{QStringLiteral("AGENTI")}, articoli{QStringLiteral("ARTICOLI")}, causali{QStringLiteral("CAUSAMAG")},
        clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")}, ordcli{QStringLiteral("ORDCLI")},
        piacon{QStringLiteral("PIACON")}, tab_aut{QStringLiteral("TAB_AUT")};
    Tabella websel, webord, webnot, webcli;
    QDate data;

    void chiudi_web()
    {
        for (Tabella *t : {&webord, &webnot, &webcli})
            t->Close();
    }
    bool codici = false; // WEBORD has MMCC and SSSS: the account-code layout
    // The current line of WEBORD belongs to the order of the first line given.
    bool stessa_riga(int numero, const QDate &data_o, int agente, const QString &piva, int mmcc, int ssss)
    {
        return !webord.Eof() && int(numero_web(webord, "NUMERO")) == numero && data_web(webord, "DATA") == data_o &&
               int(numero_web(webord, "CODAGE")) == agente && testo_web(webord, "COD_PARTIV").toUpper() == piva &&
               (!codici || (int(numero_web(webord, "MMCC")) == mmcc && int(numero_web(webord, "SSSS")) == ssss));
    }
};

Ordini_web::Ordini_web(const Impostazioni_web_agenti &imp) : d(std::make_unique<Impl>())
{
    d->imp = imp;
}

Ordini_web::~Ordini_web() = default;

Tabella &Ordini_web::Selezione()
{
    return d->websel;
}

Tabella &Ordini_web::Righe()
{
    return d->webord;
}

bool Ordini_web::Apri()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(
            false,
            {&d->agenti, &d->articoli, &d->causali, &d->clienti, &d->condpag, &d->ordcli, &d->piacon, &d->tab_aut}, {},
            catalogo, true))
        return false;
    const QString cartella = Sessione_corrente().Area_comune_2;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QStringLiteral("_WEBSEL.DBF");
    for (const Campo_websel &c : kWebsel) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(0);
    }
    Tabella vuota;
    if (!Crea_tabella_lavoro(vuota, n) || !Apri_file_tabella(d->websel, true, n.file, QString(), cartella, true))
        return false;
    try {
        d->websel.Index(fs::path(cartella.toStdString()) / "_WEBSEL.NTX",
                        QStringLiteral("UPPER(DESCAGE)+DTOS(DATA)+STR(NUMERO,6)"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

void Ordini_web::Azzera()
{
    d->chiudi_web();
    try {
        if (d->websel.IsOpen())
            d->websel.Zap();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

bool Ordini_web::Verifica(const Scelte_ordini_web &s, Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    const QString ini = QDir::toNativeSeparators(file_configurazione_web());
    const QString area = d->imp.area;
    if (area.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Ordini Agenti non inizializzata nel file di "
                                        "configurazione \n\n") +
                         ini);
        return false;
    }
    if (!QFileInfo(area).isDir()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Ordini Agenti : ") + area +
                         QStringLiteral("\nspecificata nel file di configurazione : ") + ini +
                         QStringLiteral("\n\nL'area specificata è inesistente."));
        return false;
    }
    const QString testo = s.data_testo;
    const bool vuota = testo.trimmed().remove(QLatin1Char('.')).isEmpty();
    if (!vuota && (Completa_data(testo) != testo || !Controllo_data(testo, false, false))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data ordini selezionata è errata."));
        return false;
    }
    const QDate data = vuota ? QDate() : QDate::fromString(testo, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (data.isValid() && fine.isValid() && data > fine) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data ordini selezionata è superiore al periodo di lavoro."));
        return false;
    }
    bool causale = s.causale > 0 && uint32_t(s.causale) <= d->causali.RecCount();
    if (causale) {
        d->causali.Go(uint32_t(s.causale));
        causale = !d->causali.IsDeleted() && d->causali.GetTrimString("TIPO").toUpper() == u"O";
    }
    if (!causale) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione Causale errata"));
        return false;
    }
    if (d->imp.excel > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Importazione da foglio elettronico o file CSV non "
                                        "disponibile."));
        return false;
    }
    auto esiste = [&area](const char *f) { return QFileInfo::exists(area + QLatin1Char('/') + QLatin1String(f)); };
    if (!esiste("WEBORD.DBF") || !esiste("WEBORD.NTX")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Ordini WEB inesistente in area \"\n\n") + area);
        return false;
    }
    if (!esiste("WEBNOT.DBF") || !esiste("WEBNOT.NTX") || !esiste("WEBNOT.DBT")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Ordini Note WEB inesistente in area \"\n\n") + area);
        return false;
    }
    if (!esiste("WEBCLI.DBF") || !esiste("WEBCLI.NTX")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Clienti WEB inesistente in area \"\n\n") + area);
        return false;
    }
    d->data = data;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Apertura file in corso"));
    d->chiudi_web();
    const struct
    {
        Tabella *t;
        const char *dbf, *ntx;
    } aperture[] = {{&d->webcli, "WEBCLI.DBF", "WEBCLI.NTX"},
                    {&d->webord, "WEBORD.DBF", "WEBORD.NTX"},
                    {&d->webnot, "WEBNOT.DBF", "WEBNOT.NTX"}};
    for (const auto &a : aperture)
        if (!Apri_file_tabella(*a.t, true, QString::fromLatin1(a.dbf), QString::fromLatin1(a.ntx), area, false)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file ") +
                             QString::fromLatin1(a.dbf) + QStringLiteral(".\n\nFine Lavoro."));
            d->chiudi_web();
            return false;
        }
    Tabella &ord = d->webord, &nt = d->webnot, &cli = d->webcli;
    try {
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Elaborazione Ordini in corso ..."));
        // Housekeeping: imported lines purged, notes and customers nobody names.
        cli.SetOrder(0);
        for (cli.GoTop(); !cli.Eof(); cli.Skip()) {
            cli.ReplaceLong("IMPORTATO", 1);
            cli.Commit();
        }
        cli.SetOrder(1);
        ord.SetOrder(0);
        for (ord.GoTop(); !ord.Eof(); ord.Skip()) {
            if (int(numero_web(ord, "IMPORTATO")) == 1) {
                ord.Delete();
                ord.Commit();
                continue;
            }
            const QString piva = testo_web(ord, "COD_PARTIV").toUpper();
            if (!piva.isEmpty() && cli.Seek(piva.leftJustified(16, QLatin1Char(' '))) &&
                testo_web(cli, "COD_PARTIV").toUpper() == piva) {
                cli.ReplaceLong("IMPORTATO", 0);
                cli.Commit();
            }
        }
        auto comprimi = [](Tabella &t, const char *nome) {
            try {
                t.Pack();
                t.Reindex();
                return true;
            } catch (const TableError &) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile comprimere la tabella ") +
                                 QString::fromLatin1(nome) + QStringLiteral(". Fine Lavoro"));
                return false;
            }
        };
        if (!comprimi(ord, "WEBORD")) {
            Azzera();
            return false;
        }
        ord.SetOrder(1);
        nt.SetOrder(0);
        for (nt.GoTop(); !nt.Eof(); nt.Skip()) {
            const int n = int(numero_web(nt, "NUMERO"));
            if (!(ord.Seek(Numero_con_spazi(n, 6)) && int(numero_web(ord, "NUMERO")) == n)) {
                nt.Delete();
                nt.Commit();
            }
        }
        if (!comprimi(nt, "WEBNOT")) {
            Azzera();
            return false;
        }
        cli.SetOrder(0);
        for (cli.GoTop(); !cli.Eof(); cli.Skip())
            if (int(numero_web(cli, "IMPORTATO")) == 1) {
                cli.Delete();
                cli.Commit();
            }
        if (!comprimi(cli, "WEBCLI")) {
            Azzera();
            return false;
        }

        // The list: one row per order.
        d->codici = ord.FieldNum("MMCC") > 0 && ord.FieldNum("SSSS") > 0;
        Tabella &w = d->websel;
        w.Zap();
        d->clienti.SetOrder(3);
        d->ordcli.SetOrder(4);
        cli.SetOrder(1);
        nt.SetOrder(1);
        ord.SetOrder(1);
        QString pag_testo;
        if (s.pagamento > 0 && Record_vivo(d->condpag, uint32_t(s.pagamento)))
            pag_testo = d->condpag.GetTrimString("PAGAMENTO");
        ord.GoTop();
        while (!ord.Eof()) {
            if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini "))) {
                Azzera();
                return false;
            }
            const uint32_t pord = ord.RecNo();
            int agente = int(numero_web(ord, "CODAGE"));
            const int numero = int(numero_web(ord, "NUMERO"));
            const QDate data_o = data_web(ord, "DATA");
            const QString piva_riga = testo_web(ord, "COD_PARTIV").toUpper();
            const int mmcc_web = d->codici ? int(numero_web(ord, "MMCC")) : 0;
            const int ssss_web = d->codici ? int(numero_web(ord, "SSSS")) : 0;
            QString piva = piva_riga;
            int pagamento = s.pagamento;
            QString descpag = pagamento > 0 ? pag_testo : QString();
            int listino = s.listino >= 0 && s.listino <= 30 ? s.listino : 1;
            QString errore, cliweb, cliente, note, tel, teluff, cell;
            int mmcc = 0, ssss = 0;
            uint32_t pwcli = 0, pcli = 0, pnot = 0;
            if (nt.Seek(Numero_con_spazi(numero, 6)) && int(numero_web(nt, "NUMERO")) == numero) {
                pnot = nt.RecNo();
                note = nt.FieldNum("NOTE") > 0 ? nt.GetMemo("NOTE") : QString();
            }
            // The customer taken from CLIENTI record r.
            auto prendi = [&](uint32_t r) {
                d->clienti.Go(r);
                pcli = r;
                piva = d->clienti.GetTrimString("COD_PARTIV").toUpper();
                cliente = d->clienti.GetTrimString("RAG_SOC");
                mmcc = d->clienti.GetInteger("MMCC");
                ssss = d->clienti.GetInteger("SSSS");
                tel = d->clienti.GetTrimString("TELEFONO");
                teluff = d->clienti.GetTrimString("TELUFF");
                cell = d->clienti.GetTrimString("CELLULARE");
                const int cp = d->clienti.GetInteger("COD_PAG");
                if (cp > 0 && Record_vivo(d->condpag, uint32_t(cp))) {
                    pagamento = cp;
                    descpag = d->condpag.GetTrimString("PAGAMENTO");
                }
                if (s.listino == 0)
                    listino = d->clienti.GetInteger("LISTINO");
                cliweb.clear();
            };
            if (piva.isEmpty() && (mmcc_web < 1 || ssss_web < 1)) {
                errore = QStringLiteral("Partita IVA e Codice Contabile non specificati");
            } else if (mmcc_web > 0 && ssss_web > 0) {
                d->clienti.SetOrder(1);
                if (d->clienti.Seek(Numero_con_spazi(mmcc_web, 4) + Numero_con_spazi(ssss_web, 4)) &&
                    d->clienti.GetInteger("MMCC") == mmcc_web && d->clienti.GetInteger("SSSS") == ssss_web &&
                    !d->clienti.IsDeleted())
                    prendi(d->clienti.RecNo());
                d->clienti.SetOrder(3);
            } else {
                if (cli.Seek(piva.leftJustified(16, QLatin1Char(' '))) &&
                    testo_web(cli, "COD_PARTIV").toUpper() == piva) {
                    pwcli = cli.RecNo();
                    cliweb = testo_web(cli, "RAG_SOC").left(30);
                    tel = testo_web(cli, "TELEFONO");
                    teluff = testo_web(cli, "TELUFF");
                    cell = testo_web(cli, "CELLULARE");
                }
                // Its VAT number may be the tax code of a customer that has both.
                if (const uint32_t r = Cliente_del_soggetto(d->clienti, piva, piva))
                    prendi(r);
            }
            const bool agente_vivo = Record_vivo(d->agenti, uint32_t(std::max(0, agente)));
            const QString descage = (agente_vivo ? d->agenti.GetTrimString("NOMINATIVO") : QString()) +
                                    QStringLiteral(" / ") + QString::number(agente);
            bool escluso = false;
            if (errore.isEmpty() && (pwcli > 0 || pcli > 0)) {
                if (!agente_vivo) {
                    errore = QStringLiteral("Agente inesistente");
                } else {
                    if (mmcc >= 1 && ssss >= 1 && Ordine_del_riferimento(d->ordcli, numero, data_o, mmcc, ssss) > 0) {
                        errore = QStringLiteral("Ordine già presente in Vorn");
                        escluso = s.escludi_importati;
                    }
                }
            } else if (errore.isEmpty()) {
                errore = QStringLiteral("Cliente inesistente in Web e Vorn");
            }
            // The order's lines: every article must exist.
            for (; d->stessa_riga(numero, data_o, agente, piva_riga, mmcc_web, ssss_web); ord.Skip()) {
                const QString codice = testo_web(ord, "CODICE").toUpper();
                if (!errore.isEmpty() || codice.isEmpty() || codice.startsWith(QLatin1Char('.')))
                    continue;
                d->articoli.SetOrder(1);
                if (!(d->articoli.Seek(codice.leftJustified(20, QLatin1Char(' ')).left(20)) &&
                      d->articoli.GetTrimString("CODICE").toUpper() == codice))
                    errore = (QStringLiteral("Articolo inesistente in VORN - ") + codice + QStringLiteral(" / ") +
                              testo_web(ord, "DESC"))
                                 .left(60);
            }
            if (errore.isEmpty() && pagamento < 1)
                errore = QStringLiteral("Tipo di pagamento non selezionato");
            if (escluso)
                continue;
            if (listino < 1 || listino > 30)
                listino = 1;
            w.AppendBlank();
            w.ReplaceLong("NUMERO", numero);
            w.ReplaceDate("DATA", data_o);
            w.ReplaceString("PARTITA", piva.left(11));
            w.ReplaceString("CLIWEB", cliweb);
            w.ReplaceLong("MMCC", mmcc);
            w.ReplaceLong("SSSS", ssss);
            w.ReplaceString("CLIENTE", cliente);
            w.ReplaceLong("CODAGE", agente);
            w.ReplaceString("DESCAGE", descage.left(40));
            w.ReplaceLong("PORD", pord);
            w.ReplaceLong("PWCLI", pwcli);
            w.ReplaceLong("PCLI", pcli);
            w.ReplaceLong("PNOT", pnot);
            w.ReplaceString("ERRORE", errore.left(60));
            w.ReplaceMemo("NOTE", note);
            w.ReplaceLogical("SELEZIONE", errore.isEmpty());
            w.ReplaceString("TELEFONO", tel.left(15));
            w.ReplaceString("TELUFF", teluff.left(15));
            w.ReplaceString("CELLULARE", cell.left(15));
            w.ReplaceLong("LISTINO", listino);
            w.ReplaceLong("PAGAMENTO", pagamento);
            w.ReplaceString("DESCPAG", descpag.left(60));
            w.Commit();
            w.ReplaceLong("PSEL", w.RecNo());
            w.Commit();
        }
        oss.testo(Osservatore_pacchetto::Stato, QString());
        if (w.RecCount() == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun nuovo Ordine Agente specificato."));
            Azzera();
            return false;
        }
        w.GoTop();
        return true;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Azzera();
        return false;
    }
}

void Ordini_web::Seleziona(uint32_t riga)
{
    Tabella &w = d->websel;
    if (riga == 0 || riga > w.RecCount())
        return;
    w.Go(riga);
    if (int(w.GetInteger("IMPORTATO")) != 0)
        return;
    if (!w.GetTrimString("ERRORE").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Ordini con errori."));
        return;
    }
    w.ReplaceLogical("SELEZIONE", !w.GetLogical("SELEZIONE"));
    w.Commit();
}

void Ordini_web::Escludi(uint32_t riga)
{
    Tabella &w = d->websel;
    if (riga == 0 || riga > w.RecCount() || !d->webord.IsOpen())
        return;
    w.Go(riga);
    const int stato = w.GetInteger("IMPORTATO");
    if (stato == 1)
        return;
    if (stato == 0 && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare l'Ordine Web "
                                                     "dall'importazione ?"),
                                      QStringLiteral(" Elimina "), 292) != Si)
        return;
    const int nuovo = stato == 2 ? 0 : 2;
    const uint32_t pord = uint32_t(std::max(0, w.GetInteger("PORD")));
    Tabella &o = d->webord;
    if (pord > 0 && pord <= o.RecCount()) {
        o.Go(pord);
        const int numero = int(numero_web(o, "NUMERO")), agente = int(numero_web(o, "CODAGE"));
        const QDate data_o = data_web(o, "DATA");
        const QString piva = testo_web(o, "COD_PARTIV").toUpper();
        const int mmcc = int(numero_web(o, "MMCC")), ssss = int(numero_web(o, "SSSS"));
        o.SetOrder(1);
        o.Go(pord);
        for (; d->stessa_riga(numero, data_o, agente, piva, mmcc, ssss); o.Skip()) {
            o.ReplaceLong("IMPORTATO", nuovo == 2 ? 1 : 0);
            o.Commit();
        }
    }
    w.Go(riga);
    w.ReplaceLong("IMPORTATO", nuovo);
    w.ReplaceLogical("SELEZIONE", false);
    w.Commit();
}

Esito_ordini_web Ordini_web::Importa(const Scelte_ordini_web &s, Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    Esito_ordini_web esito;
    Tabella &w = d->websel;
    if (!d->webord.IsOpen() || !w.IsOpen())
        return esito;
    int totali = 0, errati = 0, esclusi = 0, nuovi = 0;
    for (uint32_t r = 1; r <= w.RecCount(); ++r) {
        w.Go(r);
        ++totali;
        if (w.GetLogical("SELEZIONE")) {
            ++esito.selezionati;
            if (w.GetInteger("PCLI") < 1)
                ++nuovi;
        } else if (!w.GetTrimString("ERRORE").isEmpty()) {
            ++errati;
        } else {
            ++esclusi;
        }
    }
    if (esito.selezionati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un Ordine da Importare."));
        return esito;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nOrdini Totali : %1\nOrdini Selezionati : %2\nOrdini Errati : "
                                       "%3\nOrdini Esclusi : %4\n\nNuovi Clienti : %5\n\nConfermi l'Importazione "
                                       "degli Ordini selezionati ?")
                            .arg(totali)
                            .arg(esito.selezionati)
                            .arg(errati)
                            .arg(esclusi)
                            .arg(nuovi),
                        QStringLiteral(" Importazione Ordini "), 292) != Si) {
        esito.selezionati = 0;
        return esito;
    }
    Ordine_cliente o;
    if (!o.Apri())
        return esito;
    Tabella &ord = d->webord;
    try {
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Inizio Importazione Ordini ..."));
        ord.SetOrder(1);
        for (uint32_t r = 1; r <= w.RecCount(); ++r) {
            if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini ")))
                break;
            w.Go(r);
            const uint32_t pord = uint32_t(std::max(0, w.GetInteger("PORD")));
            const uint32_t pwcli = uint32_t(std::max(0, w.GetInteger("PWCLI")));
            uint32_t pcli = uint32_t(std::max(0, w.GetInteger("PCLI")));
            const int agente = w.GetInteger("CODAGE");
            const QString piva = w.GetTrimString("PARTITA").toUpper();
            int listino = w.GetInteger("LISTINO");
            if (listino < 1 || listino > 30)
                listino = 1;
            const int pagamento = w.GetInteger("PAGAMENTO");
            if (!w.GetLogical("SELEZIONE") || pord < 1 || pord > ord.RecCount() || (pcli < 1 && pwcli < 1) ||
                !Record_vivo(d->condpag, uint32_t(std::max(0, pagamento))))
                continue;
            ord.Go(pord);
            const int numero_web_o = int(numero_web(ord, "NUMERO"));
            const QDate data_web_o = data_web(ord, "DATA");
            const QString piva_riga = testo_web(ord, "COD_PARTIV").toUpper();
            const int mmcc_riga = int(numero_web(ord, "MMCC")), ssss_riga = int(numero_web(ord, "SSSS"));
            QString desti, indir, caplo;
            if (d->codici) {
                desti = testo_web(ord, "DESTI_CONS");
                indir = testo_web(ord, "INDIR_CONS");
                caplo = testo_web(ord, "CAPLO_CONS");
            }
            oss.testo(Osservatore_pacchetto::Stato,
                      QStringLiteral(" n° ") + QString::number(numero_web_o) + QStringLiteral(" ..."));
            // The customer: found again (one made by an earlier order is reused), else made.
            if (pcli < 1 || !Record_vivo(d->clienti, pcli))
                pcli = Cliente_del_soggetto(d->clienti, piva, piva);
            if (pcli < 1) {
                if (pwcli > d->webcli.RecCount())
                    continue;
                d->webcli.Go(pwcli);
                const int esito_cli = Crea_cliente_importato(
                    d->clienti, d->piacon, d->tab_aut, testo_web(d->webcli, "RAG_SOC"),
                    [&](Tabella &c) {
                        for (const char *campo : kCampiClienteWeb)
                            if (c.FieldNum(campo) > 0)
                                c.ReplaceString(campo, testo_web(d->webcli, campo));
                        c.ReplaceString("COD_PARTIV", testo_web(d->webcli, "COD_PARTIV").toUpper());
                        c.ReplaceString("COD_FISCAL", testo_web(d->webcli, "COD_FISCAL").toUpper());
                        c.ReplaceLong("COD_PAG", pagamento);
                        c.ReplaceLong("COD_AGE", agente);
                        c.ReplaceLong("LISTINO", listino);
                    },
                    pcli);
                if (esito_cli == 0)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' stato superato il limite massimo di 9999 per "
                                                    "il SSSS Cliente.\nImpossibile inserire nuovi Clienti.\n\n"
                                                    "Impossibile inserire nuovi Ordini."));
                if (esito_cli <= 0)
                    break;
            }
            d->clienti.Refresh();
            d->clienti.Go(pcli);
            const int mmcc = d->clienti.GetInteger("MMCC"), ssss = d->clienti.GetInteger("SSSS");
            const QString nome = d->clienti.GetTrimString("RAG_SOC");
            w.Go(r);
            w.ReplaceLong("MMCC", mmcc);
            w.ReplaceLong("SSSS", ssss);
            w.ReplaceString("CLIENTE", nome);
            w.ReplaceString("CLIWEB", QString());
            w.ReplaceLong("PCLI", pcli);
            w.Commit();
            if (const uint32_t gia = Ordine_del_riferimento(d->ordcli, numero_web_o, data_web_o, mmcc, ssss)) {
                d->ordcli.Go(gia);
                w.Go(r);
                w.ReplaceString("ERRORE", QStringLiteral("Ordine già presente in Vorn"));
                w.ReplaceLong("NUMFOR", d->ordcli.GetInteger("NUMERO"));
                w.ReplaceDate("DATFOR", d->ordcli.GetDate("DATA"));
                w.ReplaceLogical("SELEZIONE", false);
                w.Commit();
                continue;
            }
            o.Nuovo();
            if (!o.Applica_causale(s.causale, true) || !o.Applica_cliente(pcli, true))
                continue;
            Testata_ordine &h = o.testata;
            h.data = d->data.isValid() ? d->data : data_web_o;
            h.sigla = s.sigla.trimmed().toUpper().left(3);
            h.stato = QStringLiteral("I");
            h.pagamento = o.Applica_pagamento(pagamento);
            h.scontopag =
                h.pagamento > 0 && Record_vivo(d->condpag, uint32_t(h.pagamento)) ? d->condpag.GetDouble("SCONTO") : 0;
            h.listino = listino;
            h.numrfor = numero_web_o;
            h.datrfor = data_web_o;
            h.codage = agente;
            h.provage = d->clienti.GetDouble("PROV_AGENT");
            // The web line's destination when it gives one, else the customer's.
            if (!desti.isEmpty() || !indir.isEmpty() || !caplo.isEmpty()) {
                h.desti_cons = desti;
                h.indir_cons = indir;
                h.caplo_cons = caplo;
            }
            bool righe_ok = true;
            std::vector<uint32_t> righe_web;
            ord.Go(pord);
            for (; righe_ok && d->stessa_riga(numero_web_o, data_web_o, agente, piva_riga, mmcc_riga, ssss_riga);
                 ord.Skip()) {
                righe_web.push_back(ord.RecNo());
                const QString codice = testo_web(ord, "CODICE").toUpper();
                const double qta = numero_web(ord, "QTAORD");
                Nuova_riga_ordine nr;
                nr.articolo = codice;
                nr.desc = testo_web(ord, "DESC").left(90);
                if (codice.startsWith(u".2")) {
                    nr.qta = qta;
                    nr.prezzo_dato = true;
                } else if (codice.startsWith(u".3")) {
                    nr.qta = 0;
                } else if (codice.isEmpty() || codice.startsWith(QLatin1Char('.')) || qta <= 0) {
                    continue;
                } else {
                    d->articoli.SetOrder(1);
                    if (!(d->articoli.Seek(codice.leftJustified(20, QLatin1Char(' ')).left(20)) &&
                          d->articoli.GetTrimString("CODICE").toUpper() == codice))
                        continue; // missing at import time: no line
                    nr.tipo = QStringLiteral("A");
                    nr.desc.clear();
                    nr.qta = qta;
                }
                righe_ok = o.Aggiungi_riga(nr);
            }
            if (!righe_ok || !o.Salva())
                continue;
            for (uint32_t rw : righe_web) {
                ord.Go(rw);
                ord.ReplaceLong("IMPORTATO", 1);
                ord.Commit();
            }
            w.Go(r);
            w.ReplaceLong("IMPORTATO", 1);
            w.ReplaceLong("NUMFOR", o.testata.numero);
            w.ReplaceDate("DATFOR", h.data);
            w.ReplaceLogical("SELEZIONE", false);
            w.Commit();
            ++esito.importati;
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    o.Chiudi();
    oss.testo(Osservatore_pacchetto::Stato, QString());
    if (esito.importati == esito.selezionati)
        Mostra_messaggio(QStringLiteral("Importazione Ordini effettuata."));
    else if (esito.importati > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdini Importati ") + QString::number(esito.importati) +
                         QStringLiteral(" su ") + QString::number(esito.selezionati));
    w.GoTop();
    return esito;
}

} // namespace vorn
