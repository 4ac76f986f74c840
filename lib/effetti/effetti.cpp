#include "lib/effetti/effetti.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/incassi/incassi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/scrittori/file_fisso.h"
#include "platform/ini/ini_file.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"

#include <QFile>

#include <cmath>

namespace vorn {

namespace {

constexpr int kTipo_ricevuta = 3;
constexpr int kLarghezza_riba = 120; // a bank record

QString dtos(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString rtrimEffetti(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

bool numeroInIntervallo(int n, int da, int a)
{
    if (da >= 1 && a >= 1)
        return n >= da && n <= a;
    if (da < 1 && a > 0)
        return n >= 1 && n <= a;
    if (da >= 1)
        return n >= da;
    return true;
}

bool dataInIntervallo(const QDate &d, const QDate &da, const QDate &a)
{
    if (da.isValid() && d < da)
        return false;
    return !(a.isValid() && d > a);
}

int64_t centesimi(double x)
{
    return std::llround(Arrotonda(2, x) * 100);
}

QString nomeEffetto(const Tabella &l)
{
    return QStringLiteral("Fattura n° ") + QString::number(l.GetInteger("NUMERO")) + QStringLiteral(" del ") +
           Data_testo(l.GetDate("DATA")) + QStringLiteral("\nRata ") + QString::number(l.GetInteger("N_RATA")) +
           QStringLiteral(" Scadenza del ") + Data_testo(l.GetDate("SCADENZA"));
}

// The bill in EFFETTI is still the one the selection offered, unpresented.
bool effettoInvariato(Tabella &e, const Tabella &l)
{
    if (e.Eof() || e.IsDeleted())
        return false;
    return e.GetInteger("TIPOEFFE") == kTipo_ricevuta && e.GetInteger("STATUS") == 0 &&
           e.GetInteger("NUMERO") == l.GetInteger("NUMERO") && e.GetDate("DATA") == l.GetDate("DATA") &&
           e.GetInteger("CAUSAM") == l.GetInteger("CAUSAM") && e.GetInteger("N_RATA") == l.GetInteger("N_RATA") &&
           e.GetDate("SCADENZA") == l.GetDate("SCADENZA") &&
           centesimi(e.GetDouble("T_RATA")) == centesimi(l.GetDouble("T_RATA")) &&
           e.GetInteger("MMCC_CLI") == l.GetInteger("MMCC_CLI") && e.GetInteger("SSSS_CLI") == l.GetInteger("SSSS_CLI");
}

void rimuovi(const QString &file)
{
    QFile::remove(file);
}

} // namespace

bool Archivi_effetti::Apri()
{
    return Apri_archivi(false, {&banche, &clienti, &ditta, &effetti, &fatture}, {}, catalogo, true);
}

void Archivi_effetti::Chiudi()
{
    for (Tabella *t : {&banche, &clienti, &ditta, &effetti, &fatture, &catalogo})
        if (t->IsOpen())
            t->Close();
}

bool Apri_lavoro_effetti(Tabella &lavoro)
{
    return Apri_tabella_lavoro(
        lavoro, QStringLiteral("_EFXDKT"),
        {{"SCADENZA", 'D', 8, 0},    {"N_RATA", 'N', 2, 0},     {"T_RATA", 'N', 15, 2},     {"NUMERO", 'N', 6, 0},
         {"DATA", 'D', 8, 0},        {"T_FATTURA", 'N', 15, 2}, {"MMCC_CLI", 'N', 4, 0},    {"SSSS_CLI", 'N', 4, 0},
         {"RAG_SOC", 'C', 30, 0},    {"INDIRIZZO", 'C', 40, 0}, {"CAP", 'C', 5, 0},         {"LOCALITA", 'C', 40, 0},
         {"PROVINCIA", 'C', 2, 0},   {"BANCAAPPO", 'C', 30, 0}, {"DIPENDENZA", 'C', 15, 0}, {"CABI", 'N', 7, 1},
         {"CAB", 'N', 7, 1},         {"NUM_CC", 'C', 15, 0},    {"PUNTA", 'N', 6, 0},       {"DE_AGG1", 'C', 30, 0},
         {"COD_PARTIV", 'C', 16, 0}, {"ERRBAN", 'N', 1, 0},     {"SELEZIONA", 'L', 1, 0},   {"DE_AGG2", 'C', 30, 0},
         {"IBAN", 'C', 30, 0},       {"CIN", 'C', 5, 0},        {"SWIFT", 'C', 30, 0},      {"NOTE", 'C', 35, 0},
         {"CAUSAM", 'N', 3, 0}});
}

bool Apri_riba(Tabella &riba)
{
    return Apri_tabella_lavoro(riba, QStringLiteral("_RIBA"), {{"DES_", 'C', kLarghezza_riba, 0}});
}

bool Note_in_riba()
{
    IniFile ini;
    if (!ini.load(File_opzioni_incassi().toStdString()) || !ini.found())
        return false;
    return ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("SENOTEINRIBA")) == 1;
}

int Seleziona_effetti(Archivi_effetti &a, Tabella &lavoro, const Criteri_effetti &c, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Generazione Effetti "));
    op.domanda(QStringLiteral("Vuoi uscire ?"));
    lavoro.Zap();
    Tabella &e = a.effetti;
    e.Refresh();
    e.SetOrder(3);
    e.SetSoftSeek(true);
    e.Seek(QStringLiteral("3") + dtos(c.da_scadenza));
    e.SetSoftSeek(false);
    const int a_numero = c.a_numero > 0 ? c.a_numero : 999999;
    int righe = 0;
    for (; !e.Eof() && e.GetInteger("TIPOEFFE") == kTipo_ricevuta; e.Skip(1)) {
        const QDate scadenza = e.GetDate("SCADENZA");
        if (c.a_scadenza.isValid() && scadenza > c.a_scadenza)
            break;
        const int numero = e.GetInteger("NUMERO");
        op.mostra(QStringLiteral(" Scadenza ") + Data_testo(scadenza) + QStringLiteral(" N° Documento ") +
                      QString::number(numero),
                  1);
        if (op.abbandonato())
            return -1;
        if ((c.da_scadenza.isValid() && scadenza < c.da_scadenza) || numero < c.da_numero || numero > a_numero ||
            e.GetInteger("STATUS") != 0 || !dataInIntervallo(e.GetDate("DATA"), c.da_data, c.a_data))
            continue;
        const int mmcc = e.GetInteger("MMCC_CLI"), ssss = e.GetInteger("SSSS_CLI");
        Conto_cercato conto{.clienti = &a.clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
        if (Trova_conto(conto) <= 0) {
            const int r = Messaggio_pulsanti(
                QStringLiteral("ATTENZIONE !\n\nFattura n° ") + QString::number(numero) + QStringLiteral(" del ") +
                    Data_testo(e.GetDate("DATA")) + QStringLiteral("\nScadenza del ") + Data_testo(scadenza) +
                    QStringLiteral("\n\nCodice Cliente : ") + QString::number(mmcc) + QStringLiteral(" / ") +
                    QString::number(ssss) +
                    QStringLiteral("\n\nIl Codice Cliente è inesistente in tabella Clienti.\n\nCosa fare ?"),
                QStringLiteral(" Verifica "), {QStringLiteral("Continua"), QStringLiteral("Abbandona")});
            if (r == 2)
                return -1;
            continue;
        }
        const Tabella &k = a.clienti;
        const bool abi_cab = k.GetDouble("CABI") > 0 && k.GetDouble("CAB") > 0;
        const bool errore = c.solo_abi_cab ? !abi_cab
                                           : !abi_cab || k.GetTrimString("BANCAAPPO").isEmpty() ||
                                                 k.GetTrimString("COD_PARTIV").isEmpty();
        QString note;
        if (c.note &&
            Trova_fattura(numero, e.GetInteger("CAUSAM"), Data_testo(e.GetDate("DATA")), &a.fatture, true) > 0)
            note = rtrimEffetti(a.fatture.GetString("NOTE"));
        lavoro.AppendBlank();
        lavoro.ReplaceDate("SCADENZA", scadenza);
        lavoro.ReplaceDouble("N_RATA", e.GetInteger("N_RATA"));
        lavoro.ReplaceDouble("T_RATA", e.GetDouble("T_RATA"));
        lavoro.ReplaceDouble("NUMERO", numero);
        lavoro.ReplaceDate("DATA", e.GetDate("DATA"));
        lavoro.ReplaceDouble("T_FATTURA", e.GetDouble("T_FATTURA"));
        lavoro.ReplaceDouble("MMCC_CLI", mmcc);
        lavoro.ReplaceDouble("SSSS_CLI", ssss);
        lavoro.ReplaceDouble("CAUSAM", e.GetInteger("CAUSAM"));
        for (const char *f : {"RAG_SOC", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA", "BANCAAPPO", "DIPENDENZA",
                              "NUM_CC", "DE_AGG1", "DE_AGG2", "COD_PARTIV", "IBAN", "CIN", "SWIFT"})
            lavoro.ReplaceString(f, rtrimEffetti(k.GetString(f)));
        lavoro.ReplaceDouble("CABI", k.GetDouble("CABI"));
        lavoro.ReplaceDouble("CAB", k.GetDouble("CAB"));
        lavoro.ReplaceDouble("PUNTA", e.RecNo());
        lavoro.ReplaceDouble("ERRBAN", errore ? 1 : 0);
        lavoro.ReplaceLogical("SELEZIONA", false);
        lavoro.ReplaceString("NOTE", note);
        lavoro.Commit();
        ++righe;
    }
    return righe;
}

bool Conto_banca::Completo() const
{
    return !conto.trimmed().isEmpty() && !banca.trimmed().isEmpty() && !dipendenza.trimmed().isEmpty() && abi > 0 &&
           cab > 0;
}

Conto_banca Leggi_conto_banca(Tabella &banche, uint32_t record)
{
    Conto_banca c;
    if (record == 0)
        return c;
    banche.Go(record);
    if (banche.Eof() || banche.IsDeleted())
        return c;
    c.record = record;
    c.conto = rtrimEffetti(banche.GetString("NUM_CC")).toUpper();
    c.banca = banche.GetTrimString("BANCA");
    c.dipendenza = banche.GetTrimString("DIPENDENZA");
    c.abi = int(std::trunc(banche.GetDouble("CABI")));
    c.cab = int(std::trunc(banche.GetDouble("CAB")));
    return c;
}

Conto_banca Cerca_conto_banca(Tabella &banche, const QString &testo)
{
    const QString t = rtrimEffetti(testo).toUpper();
    if (t.isEmpty())
        return {};
    banche.Refresh();
    banche.SetOrder(2);
    if (!banche.Seek(t.leftJustified(15, QLatin1Char(' '), true)))
        return {};
    Conto_banca c = Leggi_conto_banca(banche, banche.RecNo());
    return c.conto == t ? c : Conto_banca{};
}

Dati_riba Dati_file_riba(Tabella &ditta, const Conto_banca &conto, const QString &sia, const QString &data_elaborazione,
                         bool note)
{
    Dati_riba d;
    d.sia = sia.toUpper();
    d.abi = conto.abi;
    d.cab = conto.cab;
    d.conto = conto.conto;
    d.data_elaborazione = data_elaborazione;
    d.note = note;
    d.progressivo = Progressivo_riba();
    ditta.Refresh();
    ditta.SetOrder(0);
    ditta.GoTop();
    if (!ditta.Eof()) {
        d.ragione = ditta.GetString("DI_RAGIONE");
        d.indirizzo = ditta.GetString("DI_INDIRIZ");
        d.cap_citta = ditta.GetString("DI_CAPCITT");
        d.partita_iva = ditta.GetString("DI_PARTITA");
    }
    return d;
}

Effetto_riba Effetto_da_lavoro(const Tabella &l)
{
    Effetto_riba e;
    e.scadenza = l.GetDate("SCADENZA");
    e.importo = l.GetDouble("T_RATA");
    e.numero = l.GetInteger("NUMERO");
    e.data = l.GetDate("DATA");
    e.mmcc = l.GetInteger("MMCC_CLI");
    e.ssss = l.GetInteger("SSSS_CLI");
    e.rag_soc = l.GetString("RAG_SOC");
    e.de_agg1 = l.GetString("DE_AGG1");
    e.partita_iva = l.GetString("COD_PARTIV");
    e.indirizzo = l.GetString("INDIRIZZO");
    e.cap = l.GetString("CAP");
    e.localita = l.GetString("LOCALITA");
    e.provincia = l.GetString("PROVINCIA");
    e.banca = l.GetString("BANCAAPPO");
    e.dipendenza = l.GetString("DIPENDENZA");
    e.abi = l.GetDouble("CABI");
    e.cab = l.GetDouble("CAB");
    e.note = l.GetString("NOTE");
    return e;
}

Generazione_effetti::Generazione_effetti(Archivi_effetti &archivi, Tabella &lavoro, Tabella &riba)
    : m_archivi(archivi), m_lavoro(lavoro), m_riba(riba)
{
}

Generazione_effetti::~Generazione_effetti() = default;

void Generazione_effetti::Rilascia()
{
    if (m_blocco)
        m_blocco->Rilascia();
}

bool Generazione_effetti::Prepara(const Dati_riba &dati, Avanzamento *avanzamento)
{
    m_record.clear();
    m_effetti = 0;
    m_totale = 0;
    Tabella &e = m_archivi.effetti;
    Operazione_lunga op(avanzamento, QStringLiteral(" Generazione Effetti "));
    op.domanda(QStringLiteral("Vuoi uscire ?"));
    // The generation form's bar has two panels: its phases go in the first.
    op.mostra(QStringLiteral(" Verifica Lock Effetti in corso ..."), 0);
    m_blocco = std::make_unique<Blocchi_documento>();
    m_blocco->Tabella_intera(e);
    if (!m_blocco->Prendi())
        return false;
    op.mostra(QStringLiteral(" Generazione dati da Effetti in corso ..."), 0);
    try {
        m_riba.Zap();
        File_riba file(dati);
        e.SetOrder(0);
        const int righe = int(m_lavoro.RecCount());
        int passo = 0;
        for (m_lavoro.GoTop(); !m_lavoro.Eof(); m_lavoro.Skip(1)) {
            op.progresso(++passo, righe);
            if (op.abbandonato()) {
                Rilascia();
                return false;
            }
            const uint32_t punta = uint32_t(m_lavoro.GetLong("PUNTA"));
            if (!m_lavoro.GetLogical("SELEZIONA") || punta == 0)
                continue;
            e.Go(punta);
            e.Refresh();
            if (!effettoInvariato(e, m_lavoro)) {
                Rilascia();
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nL'Effetto della ") + nomeEffetto(m_lavoro) +
                                 QStringLiteral("\n\nè stato modificato, eliminato o già presentato da un'altra "
                                                "postazione.\n\nRipetere la selezione.\n\nOperazione interrotta."));
                return false;
            }
            file.Aggiungi(Effetto_da_lavoro(m_lavoro));
            m_record.push_back(punta);
        }
        for (const QString &r : file.Record()) {
            m_riba.AppendBlank();
            m_riba.ReplaceString("DES_", r);
            m_riba.Commit();
        }
        m_effetti = file.Effetti();
        m_totale = file.Totale();
    } catch (const TableError &err) {
        Rilascia();
        Mostra_errore_tabella(err);
        return false;
    }
    if (m_effetti == 0) {
        Rilascia();
        return false;
    }
    return true;
}

bool Generazione_effetti::Scrivi(const QString &file, bool definitiva, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Generazione Effetti "));
    const QString provvisorio = file + QStringLiteral(".tmp");
    // The engine's reason (disk full, no permission) goes after the message:
    // it tells the user what to set right before trying again.
    auto fallito = [&](const QString &dettaglio) {
        rimuovi(provvisorio);
        Rilascia();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file.\n\nFile \"") + file +
                         QStringLiteral("\" non generato.\n\nOperazione interrotta.") +
                         (dettaglio.isEmpty() ? QString() : QStringLiteral("\n\n") + dettaglio));
        return false;
    };
    if (!m_blocco || !m_blocco->Presi() || m_effetti == 0)
        return false;
    op.mostra(QStringLiteral(" Salvataggio in corso. Attendere ..."), 0);
    // The records of the work table as the bank reads them: 120 characters
    // in the OEM code page, CR LF after each.
    File_fisso righe({Colonna_fissa{.larghezza = kLarghezza_riba}});
    try {
        for (m_riba.GoTop(); !m_riba.Eof(); m_riba.Skip(1))
            righe.Aggiungi_riga(m_riba.GetString("DES_"));
    } catch (const TableError &err) {
        return fallito(QString::fromUtf8(err.what()));
    }
    // The provisional file is journalled before it is written: a stop at
    // any write leaves neither it nor the marks.
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Generazione effetti"), Sessione_corrente().Area_1) ||
        !reg.File_provvisorio(provvisorio)) {
        reg.Annulla(false);
        return fallito({});
    }
    QString errore_file;
    if (!Scrivi_file_provvisorio(provvisorio, righe.Dati(Codifica_fisso::Cp850, "\r\n"), errore_file)) {
        reg.Annulla(false);
        return fallito(errore_file);
    }
    if (definitiva) {
        op.mostra(QStringLiteral(" Aggiornamento Effetti in corso ..."), 0);
        Tabella &e = m_archivi.effetti;
        try {
            for (uint32_t r : m_record) {
                e.Go(r);
                reg.Prima_di_modificare(e);
                e.ReplaceDouble("STATUS", 1);
                e.Commit();
                Rileggi_dopo_commit(e);
            }
        } catch (const TableError &err) {
            reg.Annulla(false);
            return fallito(QString::fromUtf8(err.what()));
        }
    }
    // The file takes its name as the bracket's last step: until then a stop
    // undoes the marks and leaves no file under the chosen name.
    if (!reg.Termina_con([&] { return renameFile(provvisorio.toStdString(), file.toStdString()); }))
        return fallito({});
    Rilascia();
    return true;
}

std::vector<uint32_t> Effetti_presentati(Tabella &e, const Criteri_effetti &c)
{
    std::vector<uint32_t> r;
    e.Refresh();
    e.SetOrder(3);
    e.SetSoftSeek(true);
    e.Seek(QStringLiteral("3"));
    e.SetSoftSeek(false);
    for (; !e.Eof() && e.GetInteger("TIPOEFFE") == kTipo_ricevuta; e.Skip(1)) {
        const QDate data = e.GetDate("DATA"), scadenza = e.GetDate("SCADENZA");
        if (e.GetInteger("NUMERO") <= 0 || e.GetInteger("STATUS") != 1 || !data.isValid() || !scadenza.isValid())
            continue;
        if (numeroInIntervallo(e.GetInteger("NUMERO"), c.da_numero, c.a_numero) &&
            dataInIntervallo(data, c.da_data, c.a_data) && dataInIntervallo(scadenza, c.da_scadenza, c.a_scadenza))
            r.push_back(e.RecNo());
    }
    return r;
}

int Ripristina_effetti(Tabella &e, const std::vector<uint32_t> &record, Avanzamento *avanzamento, bool &interrotto)
{
    interrotto = false;
    Operazione_lunga op(avanzamento, QStringLiteral(" Ripristino Effetti "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Verifica Lock Effetti in corso ..."));
    Blocchi_documento blocco;
    blocco.Tabella_intera(e);
    if (!blocco.Prendi())
        return -1;
    op.mostra(QStringLiteral(" Ripristino Effetti in corso ..."));
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Ripristino effetti"), Sessione_corrente().Area_1))
        return -1;
    int passati = 0;
    try {
        e.SetOrder(0);
        for (uint32_t r : record) {
            if (op.abbandonato()) {
                interrotto = true;
                break;
            }
            op.progresso(++passati, int(record.size()));
            e.Go(r);
            e.Refresh();
            // Read again under the lock: only a bill still presented goes back.
            if (e.Eof() || e.IsDeleted() || e.GetInteger("TIPOEFFE") != kTipo_ricevuta || e.GetInteger("STATUS") != 1)
                continue;
            reg.Prima_di_modificare(e);
            e.ReplaceDouble("STATUS", 0);
            e.Commit();
            Rileggi_dopo_commit(e);
        }
    } catch (const TableError &err) {
        reg.Annulla(false);
        Mostra_errore_tabella(err);
        return -1;
    }
    if (!reg.Termina())
        return -1;
    return passati;
}

bool Apri_lista_banche(Tabella &b, const QString &numero)
{
    b.Refresh();
    b.SetOrder(2);
    b.SetSoftSeek(true);
    b.Seek(numero.trimmed().toUpper());
    b.SetSoftSeek(false);
    if (b.Eof())
        b.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Banche");
    p.colonne = {{.campo = QStringLiteral("NUM_CC"),
                  .didascalia = QStringLiteral("N° Conto Corrente"),
                  .larghezza = 170,
                  .ordine = 2,
                  .chiave = QStringLiteral("UPPER(°)")},
                 {.campo = QStringLiteral("BANCA"),
                  .didascalia = QStringLiteral("Banca"),
                  .larghezza = 350,
                  .ordine = 3,
                  .chiave = QStringLiteral("UPPER(°)")}};
    return Apri_lista(b, p);
}

} // namespace vorn
