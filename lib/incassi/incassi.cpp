/*
 * Selects customer documents whose payment is to be collected or reversed, over the working year
 * and earlier ones, and posts the amounts entered on them. Seleziona_incassi scans each open
 * year's FATTURE into a work table, where a row remembers its document by year slot and record
 * number. Registra_incassi then takes the rows with an amount, compares them with the documents,
 * locks, compares again and only then writes FATTURE, FATEST, FATMIN and CLSTOFAT. The same code
 * serves a plain form and a hand-over to accounting, told apart by the passaggio flag; the
 * hand-over also keeps its operations in FATMIN. Apri has to succeed before a selection, and the
 * years opened by the selection must stay open until the posting, which reaches the documents
 * through their slots.
 */
#include "lib/incassi/incassi.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/registrazioni/base/saldi_fatture.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace vorn {

namespace {

// Array positions always start at 0 for the working year; only the slot numbers seen by callers
// differ. The plain form uses 0 to 7, the hand-over 1 to 10 for positions 0 to 9.
constexpr int kAnni_precedenti = 7;
constexpr int kAnni_passaggio = 9; // slots 1..10: the working year and nine earlier ones

// Types N and Z are the ones with reversed sign: the scan turns their TGEN and ACCONTO negative,
// and their collected amounts are expected to be negative too.
bool notaDiCredito(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t == u"N" || t == u"Z";
}

QString annoTesto(int anno)
{
    return QString::number(anno);
}

// The turnover series of a causal: 1 FATTURATO1 "S", else 2 FATTURATO2 "S",
// else 0.
int serieIncasso(Tabella &causamag, int causale)
{
    // The causal's code is its record number in CAUSAMAG, so it is checked against the record
    // count and the deleted mark instead of being looked up by key. FATTURATO1 wins when both
    // flags are "S".
    causamag.Refresh();
    if (causale < 1 || uint32_t(causale) > causamag.RecCount())
        return 0;
    causamag.Go(uint32_t(causale));
    if (causamag.IsDeleted())
        return 0;
    if (causamag.GetTrimString("FATTURATO1").toUpper() == u"S")
        return 1;
    if (causamag.GetTrimString("FATTURATO2").toUpper() == u"S")
        return 2;
    return 0;
}

bool seekCliente(Tabella &clienti, int mmcc, int ssss)
{
    // A code of 0 or less is refused before the search, so a document without a customer counts as
    // not found.
    if (mmcc <= 0 || ssss <= 0)
        return false;
    clienti.SetOrder(1);
    clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    // The codes are compared again after the search, so a match on something other than the full
    // pair is not taken for the customer.
    return clienti.Found() && clienti.GetInteger("MMCC") == mmcc && clienti.GetInteger("SSSS") == ssss;
}

QString documentoTesto(int numero, const QDate &data)
{
    return QStringLiteral("ATTENZIONE !\n\nDocumento n° ") + QString::number(numero) + QStringLiteral(" del ") +
           Data_testo(data);
}

} // namespace

// ---------------------------------------------------------------- options

namespace {

// 1 when the year's DITTA period meets dal..al (null: open), 0 when it does
// not, -1 when the year's DITTA cannot be read.
// Whether the year of this DITTA may hold documents of the selection's
// period; a year without a period is read.
bool periodoIncontrato(Tabella &ditta, const QDate &dal, const QDate &al)
{
    ditta.GoTop();
    if (ditta.Eof())
        return true;
    const QDate inizio = ditta.GetDate("DI_DATAILA"), fine = ditta.GetDate("DI_DATAFLA");
    // The two periods miss each other only when one ends before the other begins. With a year from
    // 01/01/2023 to 31/12/2023, a dal of 01/01/2024 gives false, while a dal of 31/12/2023 still
    // meets it. A missing bound on either side excludes nothing.
    return !((al.isValid() && inizio.isValid() && al < inizio) || (dal.isValid() && fine.isValid() && dal > fine));
}

// Opens only the DITTA of the given folder, through local tables, so the five larger tables of a
// year are opened only if its period matters. A missing table, a refused opening and a table error
// all give -1, which the caller reports as a year it could not check.
int periodoAnno(const QString &cartella, const QDate &dal, const QDate &al)
{
    if (Cartella_tabella_anno(QStringLiteral("DITTA.DBF"), cartella).isEmpty())
        return -1;
    Tabella catalogo{QStringLiteral("TABM2")}, ditta{QStringLiteral("DITTA")};
    try {
        if (!Apri_archivi(false, {&ditta}, {}, catalogo, true, cartella))
            return -1;
    } catch (const TableError &) {
        return -1;
    }
    return periodoIncontrato(ditta, dal, al) ? 1 : 0;
}

} // namespace

QString File_opzioni_incassi()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini"));
}

// A missing or unreadable file gives the default options, not an error. Reading may also write:
// see the password below.
Opzioni_incassi Leggi_opzioni_incassi()
{
    Opzioni_incassi o;
    const std::filesystem::path file = File_opzioni_incassi().toStdString();
    IniFile ini;
    if (!ini.load(file) || !ini.found())
        return o;
    const QString s = QStringLiteral("ATTIVA");
    o.genqel = ini.readInteger(s, QStringLiteral("GENQEL"));
    // Only the value 1 turns the option on; any other number counts as off.
    o.fatest = ini.readInteger(s, QStringLiteral("FATEST")) == 1;
    o.causaleinc = ini.readInteger(s, QStringLiteral("CAUSALEINC"));
    o.tipoinc = ini.readString(s, QStringLiteral("TIPOINC")).trimmed();
    o.incpas = ini.readString(s, QStringLiteral("INCPAS")).trimmed();
    // A password found in clear form is converted and saved back at once, so later reads find the
    // protected form and skip this step. The options returned hold the protected form in both
    // cases.
    if (!o.incpas.isEmpty() && !Password_in_forma_protetta(o.incpas)) {
        o.incpas = Cifra_password_salvata(o.incpas);
        ini.writeString(s, QStringLiteral("INCPAS"), o.incpas);
        ini.save();
    }
    return o;
}

bool Password_incassi_corrisponde(const QString &incpas, const QString &digitata)
{
    // With no stored password the answer is false for any typed text, an empty one included. The
    // typed text is trimmed, as the stored one was when read.
    return !incpas.isEmpty() && Password_salvata_corrisponde(incpas, digitata.trimmed(), Forma_password::Chiaro);
}

// ---------------------------------------------------------------- tables

struct Archivi_incassi::Impl
{
    // The tables of one year. Each slot has its own catalogue, because the index files of one year
    // may differ from those of another.
    struct Slot
    {
        int anno = 0;
        bool aperto = false;
        Tabella fatture{QStringLiteral("FATTURE")}, clienti{QStringLiteral("CLIENTI")},
            agenti{QStringLiteral("AGENTI")}, clstofat{QStringLiteral("CLSTOFAT")},
            causamag{QStringLiteral("CAUSAMAG")};
        Tabella catalogo{QStringLiteral("TABM2")};
        void chiudi()
        {
            // Tests each table by itself and not the aperto flag, so it also cleans up a slot
            // whose opening stopped halfway. The year number is kept.
            for (Tabella *t : {&fatture, &clienti, &agenti, &clstofat, &causamag, &catalogo})
                if (t->IsOpen())
                    t->Close();
            aperto = false;
        }
    };
    // Ten positions, enough for the hand-over; the plain form leaves the last two unused. Position
    // 0 is the working year in both forms.
    std::array<Slot, kAnni_passaggio + 1> slot;
    bool passaggio = false;
    int precedenti = kAnni_precedenti;
    int base = 0; // slot number of the working year
    // Years the hand-over could not read, collected by Apri_anni_precedenti and shown once at the
    // end of the selection.
    QStringList non_controllati;
    // These tables exist once, for the working year, and serve the documents of the earlier years
    // as well.
    Tabella condpag{QStringLiteral("CONDPAG")}, fatest{QStringLiteral("FATEST")}, fatmin{QStringLiteral("FATMIN")},
        areedit{QStringLiteral("AREEDIT")}, tab_tpa{QStringLiteral("TAB_TPA")}, ditta{QStringLiteral("DITTA")};
};

Archivi_incassi::Archivi_incassi(bool passaggio) : d(std::make_unique<Impl>())
{
    d->passaggio = passaggio;
    d->precedenti = passaggio ? kAnni_passaggio : kAnni_precedenti;
    // The offset between the slot numbers callers use and the array positions. Slot numbers are
    // what the work table stores in ANNO, so both selection and posting must use the same
    // Archivi_incassi form.
    d->base = passaggio ? 1 : 0;
}
Archivi_incassi::~Archivi_incassi()
{
    Chiudi();
}

// Opens the working year and the shared tables only; the earlier years are opened by each
// selection according to its period. On failure the slot stays marked as closed, and Chiudi still
// closes whatever had been opened.
bool Archivi_incassi::Apri()
{
    Impl::Slot &s = d->slot[0];
    s.anno = Sessione_corrente().Anno_lavoro;
    if (!Apri_archivi(false,
                      {&s.agenti, &d->areedit, &s.causamag, &s.clienti, &s.clstofat, &d->condpag, &d->ditta, &d->fatest,
                       &d->fatmin, &s.fatture, &d->tab_tpa},
                      {}, s.catalogo, true))
        return false;
    s.aperto = true;
    return true;
}

// May be called more than once, as closed tables are skipped.
void Archivi_incassi::Chiudi()
{
    for (Impl::Slot &s : d->slot)
        s.chiudi();
    for (Tabella *t : {&d->condpag, &d->fatest, &d->fatmin, &d->areedit, &d->tab_tpa, &d->ditta})
        if (t->IsOpen())
            t->Close();
}

// Refills the slots of the earlier years. A slot ends up open only if all five of its tables
// opened; otherwise it is skipped, with a message in the plain form or an entry in the list of
// unchecked years in the hand-over. With a working year of 2024 the plain form tries 2023 down to
// 2017, the hand-over down to 2015.
void Archivi_incassi::Apri_anni_precedenti(const QDate &dal, const QDate &al, Avanzamento *avanzamento)
{
    struct File_anno
    {
        const char *file, *nome;
    };
    static const File_anno kFile[] = {{"FATTURE", "Fatture"},
                                      {"CLIENTI", "Clienti"},
                                      {"AGENTI", "Agenti"},
                                      {"CLSTOFAT", "Clienti Fatturato"},
                                      {"CAUSAMAG", "Causali"}};
    const Aree_ditta anni = Leggi_aree_ditta();
    const int lavoro = Sessione_corrente().Anno_lavoro;
    // The list belongs to one selection, so years noted by the previous one are dropped.
    d->non_controllati.clear();
    for (int n = 1; n <= d->precedenti; ++n) {
        Impl::Slot &s = d->slot[size_t(n)];
        // Closed before the year is examined, so that each of the skips below leaves the slot
        // closed.
        s.chiudi();
        s.anno = lavoro - n;
        if (d->passaggio && avanzamento)
            avanzamento->mostra(QStringLiteral(" Verifica Anno ") + annoTesto(s.anno) + QStringLiteral(" in corso ..."),
                                0);
        // The plain form warns of a year listed twice or without its folder;
        // the hand-over passes over it silently.
        const QString cartella = d->passaggio ? anni.Cartella(s.anno) : anni.Cartella_avvisata(s.anno);
        // No folder, no year: the hand-over does not list it as unchecked either.
        if (cartella.isEmpty())
            continue;
        if (d->passaggio) {
            // The hand-over reads a year only when its period meets the
            // selection's; a year that cannot be read is named at the end.
            const int periodo = periodoAnno(cartella, dal, al);
            if (periodo < 0) {
                d->non_controllati << annoTesto(s.anno);
                continue;
            }
            // A readable year outside the period holds nothing to select, so it is skipped without
            // being listed.
            if (periodo == 0)
                continue;
        }
        bool presenti = true;
        // The files are looked for before any is opened, so the message can tell a missing file
        // from one that cannot be opened. The first missing one is enough to drop the year.
        for (const File_anno &f : kFile)
            if (Cartella_tabella_anno(QString::fromLatin1(f.file) + QStringLiteral(".DBF"), cartella).isEmpty()) {
                if (d->passaggio) {
                    presenti = false;
                    break;
                }
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + QLatin1String(f.nome) +
                                 QStringLiteral(" inesistente in area ") + annoTesto(s.anno) +
                                 QStringLiteral("\n\nL'area non verrà considerata."));
                presenti = false;
                break;
            }
        if (!presenti) {
            if (d->passaggio)
                d->non_controllati << annoTesto(s.anno);
            continue;
        }
        // Each year's tables open with that year's own catalogue, so the
        // index files are the ones the year really has.
        bool aperti = true;
        // Must keep the order of kFile, because the same index picks the table here and its name
        // in the message.
        Tabella *tabelle[] = {&s.fatture, &s.clienti, &s.agenti, &s.clstofat, &s.causamag};
        for (size_t i = 0; i < std::size(kFile) && aperti; ++i) {
            try {
                aperti = Apri_archivi(false, {tabelle[i]}, {}, s.catalogo, true, cartella);
            } catch (const TableError &) {
                aperti = false;
            }
            if (!aperti && !d->passaggio)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file ") +
                                 QLatin1String(kFile[i].nome) + QStringLiteral(" in area ") + annoTesto(s.anno) +
                                 QStringLiteral("\n\nL'area non verrà considerata."));
        }
        if (!aperti) {
            // The tables opened before the failing one are closed again, so no half-open year is
            // left behind.
            s.chiudi();
            if (d->passaggio)
                d->non_controllati << annoTesto(s.anno);
            continue;
        }
        s.aperto = true;
    }
}

// Leaves position 0, the working year, and the shared tables open.
void Archivi_incassi::Chiudi_anni_precedenti()
{
    for (int n = 1; n <= d->precedenti; ++n)
        d->slot[size_t(n)].chiudi();
}

const QStringList &Archivi_incassi::Anni_non_controllati() const
{
    return d->non_controllati;
}
bool Archivi_incassi::Passaggio() const
{
    return d->passaggio;
}
int Archivi_incassi::Slot_corrente() const
{
    return d->base;
}
int Archivi_incassi::Ultimo_slot() const
{
    // Gives 7 in the plain form (0 + 7) and 10 in the hand-over (1 + 9); it is the last valid slot
    // number, open or not.
    return d->base + d->precedenti;
}

// Takes any number, out of range included, and is the check to make before the accessors below,
// which do no checking of their own.
bool Archivi_incassi::Slot_aperto(int n) const
{
    n -= d->base;
    return n >= 0 && n <= d->precedenti && d->slot[size_t(n)].aperto;
}
int Archivi_incassi::Anno_slot(int n) const
{
    // Here and in the table accessors, n must lie between Slot_corrente and Ultimo_slot; another
    // value would index outside the array.
    return d->slot[size_t(n - d->base)].anno;
}
Tabella &Archivi_incassi::Fatture(int n)
{
    return d->slot[size_t(n - d->base)].fatture;
}
Tabella &Archivi_incassi::Clienti(int n)
{
    return d->slot[size_t(n - d->base)].clienti;
}
Tabella &Archivi_incassi::Agenti(int n)
{
    return d->slot[size_t(n - d->base)].agenti;
}
Tabella &Archivi_incassi::Clstofat(int n)
{
    return d->slot[size_t(n - d->base)].clstofat;
}
Tabella &Archivi_incassi::Causamag(int n)
{
    return d->slot[size_t(n - d->base)].causamag;
}
Tabella &Archivi_incassi::Condpag()
{
    return d->condpag;
}
Tabella &Archivi_incassi::Fatest()
{
    return d->fatest;
}
Tabella &Archivi_incassi::Fatmin()
{
    return d->fatmin;
}
Tabella &Archivi_incassi::Ditta()
{
    return d->ditta;
}
Tabella &Archivi_incassi::Tab_tpa()
{
    return d->tab_tpa;
}

// ---------------------------------------------------------------- work table

bool Apri_lavoro_incassi(Tabella &lavoro, bool passaggio)
{
    // The two forms use separate work tables, whose widths differ: RAG_SOC takes 90 characters in
    // the hand-over, because the selection adds DE_AGG1 and DE_AGG2 to the name.
    const QString nome = passaggio ? QStringLiteral("_FATICO") : QStringLiteral("_FATINC");
    if (!Apri_tabella_lavoro(lavoro, nome,
                             {{"NUMERO", 'N', 6, 0},
                              {"SIGLA", 'C', 3, 0},
                              {"DATA", 'D', 8, 0},
                              {"CODCAUSA", 'N', 3, 0},
                              {"MMCC", 'N', 4, 0},
                              {"SSSS", 'N', 4, 0},
                              {"RAG_SOC", 'C', passaggio ? 90 : 30, 0},
                              {"PAGAMENTO", 'N', 3, 0},
                              {"TGEN", 'N', 15, 2},
                              {"ACCONTO", 'N', 15, 2},
                              {"INCASSO", 'N', 15, 2},
                              {"SALDO", 'N', 15, 2},
                              {"IMPORTO", 'N', 15, 2},
                              {"DESCPAG", 'C', 30, 0},
                              {"TIPO", 'C', 1, 0},
                              {"PUNTA", 'N', 6, 0},
                              {"TIPODOC", 'C', 1, 0},
                              // Slots 0..7 in one digit, the hand-over's 1..10 in two.
                              {"ANNO", 'N', passaggio ? 2 : 1, 0},
                              {"CODAGE", 'N', 4, 0},
                              {"DESCAGE", 'C', 30, 0},
                              {"DATAINCEC", 'D', 8, 0},
                              {"PUNTAEST", 'N', 6, 0},
                              {"MCD", 'N', 4, 0},
                              {"SSD", 'N', 4, 0},
                              {"DESCD", 'C', 30, 0},
                              {"DATAREG", 'D', 8, 0},
                              {"TIPOINC", 'C', 2, 0},
                              {"DESCINC", 'C', 20, 0},
                              {"DESCCAU", 'C', 50, 0},
                              {"TGIAINC", 'N', passaggio ? 15 : 12, 2},
                              {"INCTOT", 'N', passaggio ? 15 : 12, 2},
                              {"NUMOPE", 'N', 6, 0},
                              {"SEPERDITA", 'L', 1, 0}},
                             // The hand-over keeps the causal's turnover series.
                             passaggio ? std::initializer_list<Campo_lavoro>{{"SEAGGFAT", 'N', 1, 0}}
                                       : std::initializer_list<Campo_lavoro>{}))
        return false;
    try {
        const QDir dir(Sessione_corrente().Area_comune_2);
        // The first index runs by date and number and is the one left active. It ends in D in the
        // hand-over, where the N name is needed for the index by number, and in N in the plain
        // form.
        lavoro.Index(dir.filePath(nome + (passaggio ? QStringLiteral("D.NTX") : QStringLiteral("N.NTX"))).toStdString(),
                     QStringLiteral("DTOS(DATA)+STR(NUMERO,6)"));
        lavoro.Index(dir.filePath(nome + QStringLiteral("C.NTX")).toStdString(),
                     QStringLiteral("UPPER(RAG_SOC)+DTOS(DATA)+STR(NUMERO,6)"));
        if (passaggio)
            lavoro.Index(dir.filePath(nome + QStringLiteral("N.NTX")).toStdString(),
                         QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
        // Callers that walk the table, the posting included, follow the order current at that
        // moment, so it is set explicitly here.
        lavoro.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

// The detail table takes the FATMIN rows behind the selected documents. It is indexed by number,
// date and causal, the same three values that identify a document in FATMIN, so the details of a
// work row can be found from its own fields.
bool Apri_dettaglio_incassi(Tabella &dettaglio)
{
    if (!Apri_tabella_lavoro(dettaglio, QStringLiteral("_FATRCO.DBF"),
                             {{"NUMERO", 'N', 6, 0},
                              {"DATA", 'D', 8, 0},
                              {"CODCAUSA", 'N', 3, 0},
                              {"INCASSO", 'N', 12, 2},
                              {"DATAREG", 'D', 8, 0},
                              {"NUMREG", 'N', 6, 0},
                              {"DESCMOV", 'C', 50, 0},
                              {"TIPOINC", 'C', 2, 0},
                              {"DESCINC", 'C', 20, 0},
                              {"TREG", 'N', 12, 2},
                              {"NUMOPE", 'N', 6, 0},
                              {"PUNTA", 'N', 6, 0},
                              {"SELEZIONE", 'L', 1, 0}}))
        return false;
    try {
        dettaglio.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_FATRCO.NTX")).toStdString(),
                        QStringLiteral("STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)"));
        dettaglio.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- selection

QString Controllo_criteri_incassi(const Criteri_incassi &c, QString &campo)
{
    campo.clear();
    // An empty date is eight blanks: an initial date with no final date is
    // refused, as the dates compare as text.
    const QString dal = Data_chiave(c.dal), al = Data_chiave(c.al);
    // A dal of 05/03/2024 with no al is refused, while an al with no dal passes, since blanks sort
    // before digits.
    if (dal > al) {
        campo = QStringLiteral("ME_DATAINI");
        return QStringLiteral("ATTENZIONE ! Selezione date errata.");
    }
    // The same holds for numbers: from 10 to 0 is refused, from 0 to 10 is accepted.
    if (c.numero_a < c.numero_da) {
        campo = QStringLiteral("AE_NUMFIN");
        return QStringLiteral("ATTENZIONE ! Selezione numeri errata.");
    }
    return {};
}

// An amount whose sign contradicts the document counts as nothing collected. An invoice with -20
// gives 0 and with 20 gives 20; a credit note with 20 gives 0 and with -20 gives -20.
double Incasso_contato(const QString &tipo_causa, double incasso)
{
    const bool nota = notaDiCredito(tipo_causa);
    if ((!nota && incasso < 0) || (nota && incasso > 0))
        return 0;
    return incasso;
}

// Gives the value to store in INCASSO. The incasso argument is the part not handed over, that is
// the stored amount less tgiainc, which is why tgiainc is added back in both branches.
double Nuovo_incasso(Tipo_incassi tipo, const QString &tipo_causa, double incasso, double tgiainc, double importo)
{
    // The reversal takes the amount off the stored total as it is, without the sign rule. With 100
    // not handed over, 50 handed over and 50 to reverse, the result is 100.
    if (tipo == Tipo_incassi::Da_stornare)
        return Arrotonda(2, incasso + tgiainc - importo);
    // A wrongly signed amount is dropped here and not carried on: an invoice with incasso -20,
    // tgiainc 0 and importo 30 gets 30, not 10.
    return Arrotonda(2, Incasso_contato(tipo_causa, incasso) + tgiainc + importo);
}

namespace {

// What one selection shares across its years. It holds references, so it must not outlive the call
// to Seleziona_incassi that builds it.
struct Scansione
{
    Archivi_incassi &archivi;
    Tabella &lavoro;
    const Criteri_incassi &c;
    Totali_incassi &totali;
    Avanzamento *avanzamento;
    Tabella *dettaglio; // _FATRCO, or none
};

// The FATMIN rows of records into the detail table, each with its payment
// kind's description and its record number.
void copiaRighePassate(Scansione &sc, const std::vector<uint32_t> &righe)
{
    Tabella &fm = sc.archivi.Fatmin();
    Tabella &tpa = sc.archivi.Tab_tpa();
    Tabella &det = *sc.dettaglio;
    for (uint32_t n : righe) {
        fm.Go(n);
        QString descrizione;
        // A row without a kind, or with a kind TAB_TPA does not hold, is still copied, with an
        // empty description.
        if (const QString tipo = fm.GetTrimString("TIPOINC").toUpper(); !tipo.isEmpty() && tpa.IsOpen()) {
            tpa.SetOrder(1);
            tpa.Seek(tipo);
            if (tpa.Found())
                descrizione = tpa.GetTrimString("DESC");
        }
        det.AppendBlank();
        Copia_record(det, fm, false);
        // Set after the copy, so that nothing brought over from the FATMIN row can replace these
        // two values.
        det.ReplaceString("DESCINC", descrizione);
        det.ReplaceDouble("PUNTA", n);
        det.Commit();
    }
}

// One year's FATTURE: false when the user left.
bool scansiona(Scansione &sc, int slot)
{
    const Criteri_incassi &c = sc.c;
    Tabella &f = sc.archivi.Fatture(slot);
    Tabella &clienti = sc.archivi.Clienti(slot);
    Tabella &agenti = sc.archivi.Agenti(slot);
    Tabella &condpag = sc.archivi.Condpag();
    Tabella &fatest = sc.archivi.Fatest();
    // Without a final date a far one stands in, so the comparisons below need no special case.
    const QDate al = c.al.isValid() ? c.al : QDate(2099, 12, 31);
    enum { Numero, Cliente, Data } via;
    f.Refresh();
    // One order of FATTURE is chosen to read as few records as possible: by number if both numbers
    // are given, else by customer if both codes are given, else by date. The choice only sets
    // where the reading starts and ends.
    if (c.numero_da >= 1 && c.numero_a >= 1) {
        via = Numero;
        f.SetOrder(1);
        // The soft search stops at the next higher key when the exact one is missing: starting
        // from number 100, with 100 and 101 absent, it stands on 102.
        f.SetSoftSeek(true);
        f.Seek(Numero_con_spazi(c.numero_da, 6));
    } else if (c.mmcc >= 1 && c.ssss >= 1) {
        via = Cliente;
        f.SetOrder(2);
        f.SetSoftSeek(true);
        f.Seek(Numero_con_spazi(c.mmcc, 4) + Numero_con_spazi(c.ssss, 4));
    } else {
        via = Data;
        f.SetOrder(3);
        f.SetSoftSeek(true);
        f.Seek(c.dal.isValid() ? Data_chiave(c.dal) : QString());
    }
    // Switched off again, so later searches on this table require an exact key.
    f.SetSoftSeek(false);
    const int anno = sc.archivi.Anno_slot(slot);
    const bool passaggio = sc.archivi.Passaggio();
    Operazione_lunga op(sc.avanzamento, QStringLiteral(" Incassi "));
    op.domanda_stop(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Selezione Documenti Anno ") + annoTesto(anno) + QStringLiteral(" in corso ..."), 0);
    for (; !f.Eof(); f.Skip(1)) {
        if (f.IsDeleted())
            continue;
        const int numero = int(f.GetLong("NUMERO"));
        const QDate data = f.GetDate("DATA");
        const int mmcc = f.GetInteger("MMCC"), ssss = f.GetInteger("SSSS");
        // In the order chosen above, the first document past the limit means that no later one can
        // qualify, so the reading stops. This holds only for the field the order follows, hence
        // the test on via.
        if ((via == Numero && numero > c.numero_a) || (via == Cliente && (mmcc != c.mmcc || ssss != c.ssss)) ||
            (via == Data && data.isValid() && data > al))
            break;
        op.mostra(
            QStringLiteral(" Documento N° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data), 1);
        // A stop leaves the rows already appended in the work table; the caller answers -1.
        if (op.abbandonato())
            return false;
        // The criteria are all tested again, since the order in use covers only one of them. A
        // document without a date is dropped when there is an initial date and kept otherwise.
        if ((c.dal.isValid() && (!data.isValid() || data < c.dal)) || (data.isValid() && data > al))
            continue;
        // Each bound counts on its own here, so a final number given alone still limits a reading
        // made by customer or by date.
        if ((c.numero_da > 0 && numero < c.numero_da) || (c.numero_a > 0 && numero > c.numero_a))
            continue;
        const QString sigla = f.GetTrimString("SIGLA").toUpper();
        if (!c.sigla.trimmed().isEmpty() && sigla != c.sigla.trimmed().toUpper())
            continue;
        if ((c.mmcc > 0 || c.ssss > 0) && (mmcc != c.mmcc || ssss != c.ssss))
            continue;
        // The hand-over passes silently over documents without a customer; the plain form reaches
        // the customer search below and shows a message.
        if (passaggio && (mmcc < 1 || ssss < 1))
            continue;
        const QString tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
        double tgen = f.GetDouble("TGEN"), acconto = f.GetDouble("ACCONTO");
        const int causale = f.GetInteger("CODCAUSA");
        // Amounts handed over already, and in a hand-over reversal the
        // chosen operation's amount on this document.
        double tgiainc = 0, importo = 0;
        // The rows of the chosen operation (of every one in a collection).
        std::vector<uint32_t> passate;
        if (passaggio) {
            Tabella &fm = sc.archivi.Fatmin();
            fm.Refresh();
            // Operation 0 sums the document's rows of all operations. The row numbers are
            // collected at this point only for a collection; a reversal collects just those of its
            // own operation, below.
            tgiainc = Incassi_passati(fm, numero, data, causale, 0,
                                      c.tipo == Tipo_incassi::Da_incassare ? &passate : nullptr);
            if (c.tipo == Tipo_incassi::Da_stornare) {
                importo = Incassi_passati(fm, numero, data, causale, c.operazione, &passate);
                // A reversal concerns only documents on which the chosen operation left an amount,
                // so without a valid operation number nothing is selected.
                if (c.operazione < 1 || importo == 0)
                    continue;
            }
        }
        // The stored amount includes what was handed over, so this is the remainder: 150 stored
        // with 50 handed over leaves 100. Without a hand-over tgiainc is 0 and the stored amount
        // is unchanged.
        const double incasso = Arrotonda(2, f.GetDouble("INCASSO") - tgiainc);
        // Total and advance of a credit note are turned negative so that they reduce the sums.
        // INCASSO is not turned, as it is read with its own sign.
        if (notaDiCredito(tipo)) {
            tgen = -tgen;
            acconto = -acconto;
        }
        double saldo = 0;
        if (c.tipo == Tipo_incassi::Da_incassare) {
            // For a total of 500, an advance of 100, 100 collected and 50 handed over, 250 is
            // left. A credit note of 200 with -50 collected gives -150. Only a balance of exactly
            // 0 is left out, so overpaid documents, with a negative balance, are listed too.
            saldo = Arrotonda(2, tgen - Incasso_contato(tipo, incasso) - tgiainc - acconto);
            if (saldo == 0)
                continue;
        } else if (!passaggio) {
            // In the plain reversal the amount that can be taken back is the one collected, so it
            // fills the balance column. In a hand-over reversal the balance stays 0 and the
            // operation's amount goes to IMPORTO.
            saldo = incasso;
            if (incasso == 0)
                continue;
        }
        clienti.Refresh();
        // The customer is looked for in the CLIENTI of the document's own year, not in the working
        // year's.
        if (!seekCliente(clienti, mmcc, ssss)) {
            Mostra_messaggio(documentoTesto(numero, data) + QStringLiteral("\nCliente ") + QString::number(mmcc) +
                             QStringLiteral("/") + QString::number(ssss) +
                             QStringLiteral(" inesistente in archivio.\nDocumento non considerato"));
            continue;
        }
        const int pagamento = f.GetInteger("PAGAMENTO");
        QString descpag;
        if (pagamento > 0) {
            condpag.Refresh();
            // The payment code is a record number of CONDPAG. The table is the working year's even
            // for a document of an earlier year.
            bool esiste = uint32_t(pagamento) <= condpag.RecCount();
            if (esiste) {
                condpag.Go(uint32_t(pagamento));
                esiste = !condpag.IsDeleted();
            }
            // The hand-over takes the document all the same, without the
            // terms' description.
            if (!esiste && !passaggio) {
                Mostra_messaggio(documentoTesto(numero, data) + QStringLiteral("\nPagamento ") +
                                 QString::number(pagamento) +
                                 QStringLiteral(" inesistente in archivio.\nDocumento non considerato"));
                continue;
            }
            if (esiste)
                descpag = condpag.GetTrimString("PAGAMENTO");
        }
        const int codage = f.GetInteger("CODAGE");
        QString descage;
        agenti.Refresh();
        // A missing or deleted agent only leaves the description empty; unlike a missing customer
        // it does not exclude the document.
        if (codage > 0 && uint32_t(codage) <= agenti.RecCount()) {
            agenti.Go(uint32_t(codage));
            if (!agenti.IsDeleted())
                descage = agenti.GetTrimString("NOMINATIVO");
        }
        // 0 means no known FATEST row. The posting checks this number again before using it, and
        // searches by number, date and causal if it no longer fits.
        uint32_t puntaest = 0;
        if (c.fatest)
            puntaest = Trova_riga_saldo(fatest, numero, data, causale);
        Tabella &l = sc.lavoro;
        l.AppendBlank();
        l.ReplaceDouble("NUMERO", numero);
        l.ReplaceString("SIGLA", sigla);
        l.ReplaceDate("DATA", data);
        l.ReplaceDouble("CODCAUSA", causale);
        l.ReplaceDouble("MMCC", mmcc);
        l.ReplaceDouble("SSSS", ssss);
        // The name as of the document's year. In the hand-over the two additional parts follow it,
        // each after a blank and only when filled in.
        QString nome = clienti.GetTrimString("RAG_SOC");
        if (passaggio)
            for (const char *campo : {"DE_AGG1", "DE_AGG2"})
                if (const QString agg = clienti.GetTrimString(campo); !agg.isEmpty())
                    nome += u' ' + agg;
        l.ReplaceString("RAG_SOC", nome);
        l.ReplaceDouble("PAGAMENTO", pagamento);
        l.ReplaceDouble("TGEN", tgen);
        l.ReplaceDouble("ACCONTO", acconto);
        l.ReplaceDouble("INCASSO", incasso);
        l.ReplaceDouble("SALDO", saldo);
        // 0 in a collection and in the plain reversal, so a row is posted only after an amount has
        // been entered. A hand-over reversal arrives already filled with the operation's amount.
        l.ReplaceDouble("IMPORTO", importo);
        l.ReplaceString("DESCPAG", descpag);
        // Together with ANNO this is the link back to the document. A record number says nothing
        // about the content, so the posting compares the fields of the row with the record before
        // it writes.
        l.ReplaceDouble("PUNTA", f.RecNo());
        l.ReplaceString("TIPODOC", tipo);
        // The slot number, not the year: with a working year of 2024, a document of 2022 has 2 in
        // the plain form and 3 in the hand-over.
        l.ReplaceDouble("ANNO", slot);
        l.ReplaceDouble("CODAGE", codage);
        l.ReplaceString("DESCAGE", descage);
        if (!passaggio || c.tipo == Tipo_incassi::Da_incassare)
            l.ReplaceDate("DATAINCEC", f.GetDate("DATAINCEC"));
        l.ReplaceDouble("PUNTAEST", puntaest);
        l.ReplaceDouble("TGIAINC", tgiainc);
        // The stored amount as read, before the handed-over part is taken off; it equals INCASSO
        // plus TGIAINC of the same row.
        l.ReplaceDouble("INCTOT", f.GetDouble("INCASSO"));
        if (passaggio)
            l.ReplaceDouble("SEAGGFAT", serieIncasso(sc.archivi.Causamag(slot), causale));
        l.Commit();
        if (passaggio && sc.dettaglio)
            copiaRighePassate(sc, passate);
        Totali_incassi &t = sc.totali;
        ++t.righe;
        // Rounded to two decimals at each step, so that long selections do not build up binary
        // fractions of a cent.
        t.tgen = Arrotonda(2, t.tgen + tgen);
        t.incasso = Arrotonda(2, t.incasso + incasso);
        t.acconto = Arrotonda(2, t.acconto + acconto);
        // A reversal's rows hold no balance; its total is the operation's.
        const bool storno = passaggio && c.tipo == Tipo_incassi::Da_stornare;
        t.saldo = Arrotonda(2, t.saldo + (storno ? importo : saldo));
        t.tgiainc = Arrotonda(2, t.tgiainc + tgiainc);
        t.importo = Arrotonda(2, t.importo + importo);
    }
    return true;
}

} // namespace

// Empties the work tables, then reads the earlier years and last the working year. Returns the
// number of rows, 0 when nothing qualifies, or -1 when the user stops, in which case the tables
// hold only the part read so far.
int Seleziona_incassi(Archivi_incassi &archivi, Tabella &lavoro, const Criteri_incassi &c, Totali_incassi &totali,
                      Avanzamento *avanzamento, Tabella *dettaglio)
{
    totali = {};
    lavoro.Zap();
    if (dettaglio)
        dettaglio->Zap();
    Scansione sc{archivi, lavoro, c, totali, avanzamento, dettaglio};
    // Years opened by the previous selection are closed first, since the new period may not need
    // them.
    archivi.Chiudi_anni_precedenti();
    // Earlier years only when the period may start before the working year;
    // the hand-over checks every year against its own period.
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const int corrente = archivi.Slot_corrente();
    if (archivi.Passaggio() && avanzamento) {
        avanzamento->mostra(QStringLiteral(" Verifiche in corso ..."), 0);
        avanzamento->mostra(QStringLiteral(" Verifica Anno ") + annoTesto(Sessione_corrente().Anno_lavoro) +
                                QStringLiteral(" in corso ..."),
                            0);
    }
    // With a working year that starts on 01.01.2024, a dal of 15.11.2023 or no dal opens the
    // earlier years, while a dal of 10.02.2024 reads the working year alone. In the plain form all
    // the earlier years are then opened, and the date filter of the scan does the rest.
    if (archivi.Passaggio() || !c.dal.isValid() || (inizio.isValid() && c.dal < inizio)) {
        archivi.Apri_anni_precedenti(c.dal, c.al, avanzamento);
        // Runs from the most recent earlier year backwards. The reading order does not decide the
        // order of the rows, which comes from the index.
        for (int n = corrente + 1; n <= archivi.Ultimo_slot(); ++n)
            if (archivi.Slot_aperto(n) && !scansiona(sc, n))
                return -1;
    }
    // The hand-over passes over the working year too when its own period
    // does not meet the selection's.
    if ((!archivi.Passaggio() || periodoIncontrato(archivi.Ditta(), c.dal, c.al)) && !scansiona(sc, corrente))
        return -1;
    // Shown after the scan, so that the selection is complete for the years that could be read.
    // The list is filled only by the hand-over.
    if (!archivi.Anni_non_controllati().isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAnno di lavoro : ") +
                         archivi.Anni_non_controllati().join(QStringLiteral(", ")) +
                         QStringLiteral("\n\nNon è stato possibile effettuare controlli per gli anni\n"
                                        "sopracitati a causa di tabelle non presenti o area inesistente."));
    // Leaves the table in date order on its first row, ready to be shown.
    lavoro.SetOrder(1);
    lavoro.GoTop();
    return totali.righe;
}

// ---------------------------------------------------------------- posting

QString Differenza_documento(Tabella &f, const Tabella &r)
{
    // Compares the current record of FATTURE with the current row of the work table, so both must
    // be positioned by the caller. Returns the first difference as a message, or an empty string
    // when they agree.
    if (f.IsDeleted())
        return QStringLiteral("Il documento non è più allineato ai dati generali.");
    if (f.GetLong("NUMERO") != r.GetLong("NUMERO"))
        return QStringLiteral("Il n° documento non è più allineato ai dati generali.");
    if (f.GetInteger("CODCAUSA") != r.GetInteger("CODCAUSA"))
        return QStringLiteral("Il n° causale non è più allineato ai dati generali.");
    if (f.GetDate("DATA") != r.GetDate("DATA"))
        return QStringLiteral("La data del documento non è più allineata ai dati generali.");
    if (f.GetInteger("MMCC") != r.GetInteger("MMCC") || f.GetInteger("SSSS") != r.GetInteger("SSSS"))
        return QStringLiteral("Il codice cliente non è più allineato ai dati generali.");
    // Compared without sign, because the row of a credit note holds the total turned negative
    // while the record does not: -200 and 200 are the same total. The advance below is treated
    // alike.
    if (std::fabs(r.GetDouble("TGEN")) != std::fabs(f.GetDouble("TGEN")))
        return QStringLiteral("Il totale documento non è più allineato ai dati generali.");
    // The stored INCASSO is compared with its sign: an amount moved to the
    // other side is a change too.
    if (Arrotonda(2, r.GetDouble("INCASSO") + r.GetDouble("TGIAINC")) != Arrotonda(2, f.GetDouble("INCASSO")))
        return QStringLiteral("Il totale incassato non è più allineato ai dati generali.");
    if (std::fabs(f.GetDouble("ACCONTO")) != std::fabs(r.GetDouble("ACCONTO")))
        return QStringLiteral("Il totale acconto non è più allineato ai dati generali.");
    return {};
}

namespace {

// The rows with an amount, in the work table's current order.
std::vector<uint32_t> righeDaRegistrare(Tabella &lavoro)
{
    // The record numbers are noted first, so that the later steps can go straight to the rows and
    // all work on the same list, even if the table's position changes in between.
    std::vector<uint32_t> v;
    // A negative amount is taken as well, as credit notes need it; rows without a document number
    // are passed over.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
        if (!lavoro.IsDeleted() && lavoro.GetLong("PUNTA") >= 1 && lavoro.GetDouble("IMPORTO") != 0)
            v.push_back(lavoro.RecNo());
    return v;
}

// Every row compared with its document, each after compilata (when given)
// has accepted it; false after the message.
bool confronta(Archivi_incassi &archivi, Tabella &lavoro, const std::vector<uint32_t> &righe, Avanzamento *av,
               bool interrompibile, const std::function<bool(Tabella &)> &compilata = {})
{
    Operazione_lunga op(av, QStringLiteral(" Incassi "));
    op.domanda_stop(QStringLiteral("Si vuole abbandonare ?"));
    for (uint32_t r : righe) {
        lavoro.Go(r);
        // The user can leave only during the first comparison. The one made under the locks passes
        // false and runs to its end.
        if (interrompibile && op.abbandonato())
            return false;
        if (compilata && !compilata(lavoro))
            return false;
        const int slot = lavoro.GetInteger("ANNO");
        QString motivo;
        // A slot closed since the selection means the document cannot be reached, which is treated
        // like a change in the data.
        if (!archivi.Slot_aperto(slot)) {
            motivo = QStringLiteral("Il documento non è più allineato ai dati generali.");
        } else {
            Tabella &f = archivi.Fatture(slot);
            f.Refresh();
            const uint32_t punta = uint32_t(lavoro.GetLong("PUNTA"));
            // A record number beyond the end would be no record at all, as when the table has
            // become shorter, so it is caught before moving to it.
            if (punta > f.RecCount()) {
                motivo = QStringLiteral("Il documento non è più allineato ai dati generali.");
            } else {
                f.Go(punta);
                motivo = Differenza_documento(f, lavoro);
            }
        }
        if (!motivo.isEmpty()) {
            Mostra_messaggio(documentoTesto(int(lavoro.GetLong("NUMERO")), lavoro.GetDate("DATA")) +
                             QStringLiteral("\n\n") + motivo +
                             QStringLiteral("\n\nProbabilmente altri utenti hanno effettuato variazioni.\n\n"
                                            "Impossibile confermare."));
            return false;
        }
    }
    return true;
}

} // namespace

// Returns the highest operation number in FATMIN plus one: 42 after 41, and 1 for an empty table.
// The number is unique only while the whole table is locked, so the posting calls this after
// taking its locks.
int Nuovo_numero_operazione(Tabella &fatmin)
{
    const bool nascosti = fatmin.DeletedHidden();
    const int ordine = fatmin.IndexOrd();
    fatmin.Refresh();
    // Deleted rows are counted too, so the number of an operation that has been reversed is not
    // given out again.
    fatmin.SetDeleted(false);
    fatmin.SetOrder(4);
    fatmin.GoBottom();
    const int ultimo = fatmin.Eof() ? 0 : int(fatmin.GetLong("NUMOPE"));
    // The caller's settings for deleted rows and order are put back, as the table is shared with
    // the rest of the posting.
    fatmin.SetDeleted(nascosti);
    fatmin.SetOrder(ordine);
    return ultimo < 1 ? 1 : ultimo + 1;
}

// Sums the FATMIN amounts of one document, identified by number, date and causal. An operation of
// 0 takes them all: with 30 from operation 7 and 20 from operation 8, operation 0 gives 50 and
// operation 8 gives 20. It does not refresh the table, which is up to the caller, and it leaves
// order 1 active.
double Incassi_passati(Tabella &fatmin, int numero, const QDate &data, int causale, int operazione,
                       std::vector<uint32_t> *righe)
{
    double somma = 0;
    fatmin.SetOrder(1);
    fatmin.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3));
    if (!fatmin.Found())
        return 0;
    for (; !fatmin.Eof(); fatmin.Skip(1)) {
        // Rows of one document are next to each other in this order, so the first different one
        // ends the sum.
        if (fatmin.GetLong("NUMERO") != numero || fatmin.GetDate("DATA") != data ||
            fatmin.GetInteger("CODCAUSA") != causale)
            break;
        if (fatmin.IsDeleted() || (operazione > 0 && fatmin.GetLong("NUMOPE") != operazione))
            continue;
        somma = Arrotonda(2, somma + fatmin.GetDouble("INCASSO"));
        // Record numbers are appended to the caller's list, which is not emptied here.
        if (righe)
            righe->push_back(fatmin.RecNo());
    }
    return somma;
}

// Sums up one operation from its FATMIN rows: how many there are, the customer of the first and
// the earliest and latest document dates. When righe is 0 in the result, the operation does not
// exist or all its rows are deleted.
Operazione_incasso Leggi_operazione_incasso(Tabella &fatmin, int numero)
{
    Operazione_incasso o;
    o.numero = numero;
    if (numero < 1)
        return o;
    fatmin.Refresh();
    fatmin.SetOrder(4);
    fatmin.Seek(Numero_con_spazi(numero, 6));
    if (!fatmin.Found())
        return o;
    for (; !fatmin.Eof() && fatmin.GetLong("NUMOPE") == numero; fatmin.Skip(1)) {
        if (fatmin.IsDeleted())
            continue;
        const QDate data = fatmin.GetDate("DATA");
        // The counter is tested before it grows, so this branch runs once, for the first row that
        // is not deleted.
        if (o.righe++ == 0) {
            o.mmcc = fatmin.GetInteger("MMCC");
            o.ssss = fatmin.GetInteger("SSSS");
            o.dal = o.al = data;
            // The warning of a handed-over operation reads the row found.
            if (fatmin.GetLong("NUMREG") > 0) {
                o.numreg = int(fatmin.GetLong("NUMREG"));
                o.datareg = fatmin.GetDate("DATAREG");
            }
        } else if (data.isValid()) {
            // Widens the period: documents of 05/03, 01/02 and 20/04 give 01/02 to 20/04. A first
            // row without a date leaves both ends null, and the next valid date fills them.
            if (!o.dal.isValid() || data < o.dal)
                o.dal = data;
            if (!o.al.isValid() || data > o.al)
                o.al = data;
        }
    }
    return o;
}

QString Avviso_operazione_registrata(const Operazione_incasso &o, bool da_lista)
{
    // Builds the text only; showing it is up to the caller. The two callers' wordings differ in a
    // single word, chosen by da_lista.
    return QStringLiteral("ATTENZIONE !\n\nL'Operazione n° ") + QString::number(o.numero) +
           QStringLiteral(" è stata già contabilizzata.\n\n") +
           (da_lista ? QStringLiteral("Verificare alla Registrazione n° ")
                     : QStringLiteral("Verificare la Registrazione n° ")) +
           QString::number(o.numreg) + QStringLiteral(" del ") + Data_testo(o.datareg) +
           QStringLiteral(".\n\nNB. L'EVENTUALE STORNO IN PRIMA NOTA DOVRA' ESSERE EFFETTUATO MANUALMENTE.");
}

namespace {

QString importoTesto(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2}).trimmed();
}

QString documentoRiga(Tabella &lavoro)
{
    return documentoTesto(int(lavoro.GetLong("NUMERO")), lavoro.GetDate("DATA"));
}

// A hand-over row (the current one) needs its payment kind and its
// movement description.
bool rigaCompilata(Tabella &lavoro)
{
    // The kind is checked first, so a row lacking both is reported for its kind, and for its
    // description only on the next attempt.
    const char *manca = nullptr;
    if (lavoro.GetTrimString("TIPOINC").isEmpty())
        manca = "Tipo incasso non specificato.";
    else if (lavoro.GetTrimString("DESCCAU").isEmpty())
        manca = "Descrizione movimento di incasso non specificata.";
    if (!manca)
        return true;
    Mostra_messaggio(documentoRiga(lavoro) + QStringLiteral("\n\n") + QString::fromUtf8(manca) +
                     QStringLiteral("\n\nImpossibile confermare."));
    return false;
}

} // namespace

// Defines the steps of one posting and hands them to Esegui_registrazione: checks and
// confirmation, locks, a second check with the operation number, then the writing. The steps share
// the variables declared here, so the list built by the first is the one the others use. With
// passaggio null it is the plain form, which neither checks nor writes FATMIN rows.
bool Registra_incassi(Archivi_incassi &archivi, Tabella &lavoro, Tipo_incassi tipo, bool con_fatest,
                      const std::function<bool(int contati, double totale)> &conferma, Avanzamento *avanzamento,
                      const Passaggio_contabile *passaggio)
{
    const bool storno = tipo == Tipo_incassi::Da_stornare;
    // Record numbers of the work table, filled by the checks and read by all the later steps.
    std::vector<uint32_t> righe;
    // Reversal: the FATMIN rows of the operation, per posted row.
    std::vector<std::vector<uint32_t>> da_cancellare;
    bool scritto = false;
    Passi_registrazione p;
    p.documento = !storno ? QStringLiteral("Incasso documenti") : QStringLiteral("Storno incasso documenti");
    p.controlli = [&] {
        // Built anew on each run of the checks, so it reflects the amounts as they are at the
        // moment of confirmation.
        righe = righeDaRegistrare(lavoro);
        // Row by row: a hand-over collection's kind and description, then
        // the document.
        if (!confronta(archivi, lavoro, righe, avanzamento, true,
                       passaggio && !storno ? std::function<bool(Tabella &)>(rigaCompilata)
                                            : std::function<bool(Tabella &)>()))
            return false;
        if (righe.empty()) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nNessuna operazione effettuata.\n\nImpossibile confermare."));
            return false;
        }
        double totale = 0;
        for (uint32_t r : righe) {
            lavoro.Go(r);
            totale = Arrotonda(2, totale + lavoro.GetDouble("IMPORTO"));
        }
        // Applies to a collection registered per customer with an entered total: 1000 entered
        // against 1200 selected is refused, while 1000 against 1000 or 900 goes on. An entered
        // total of 0 sets no limit.
        if (passaggio && !storno && passaggio->registrazione == Tipo_registrazione::Per_cliente &&
            passaggio->totale_incassato > 0 && passaggio->totale_incassato < totale) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTotale incasso impostato : ") +
                             importoTesto(passaggio->totale_incassato) +
                             QStringLiteral("\nTotale incasso selezionato : ") + importoTesto(totale) +
                             QStringLiteral("\n\nIl Totale Incasso selezionato è superiore al Totale Incasso "
                                            "impostato.\n\nImpossibile eseguire l'operazione."));
            return false;
        }
        // Asked last, with the number of rows and their total, once nothing else can refuse the
        // posting at this stage. Without a callback the posting goes on unasked.
        return !conferma || conferma(int(righe.size()), totale);
    };
    // Record locks on the documents posted, in the bracket's one lock order,
    // with FATEST and FATMIN whole: locking every year's FATTURE whole would
    // stop the other workstations' documents for the whole run. The
    // documents are read again under the locks before anything is written.
    p.blocchi = [&](Blocchi_documento &b) {
        if (avanzamento) {
            avanzamento->mostra(QStringLiteral(" Aggiornamento dati in corso ..."), 0);
            avanzamento->mostra(QStringLiteral(" Attendere."), 1);
        }
        for (uint32_t r : righe) {
            lavoro.Go(r);
            // PUNTA was found to be within the table by the checks, and the slot to be open,
            // before it is used here.
            b.Record(archivi.Fatture(lavoro.GetInteger("ANNO")), uint32_t(lavoro.GetLong("PUNTA")));
        }
        b.Tabella_intera(archivi.Fatest());
        b.Tabella_intera(archivi.Fatmin());
    };
    int operazione = 0;
    // Under the locks: the documents and their hand-over rows read again
    // before anything is written, then the operation number.
    p.numero = [&] {
        // The first comparison was made without locks and the confirmation may have taken long, so
        // another workstation could have changed a document meanwhile. No progress window is
        // passed, as this pass must not be interrupted.
        if (!confronta(archivi, lavoro, righe, nullptr, false))
            return false;
        if (!passaggio)
            return true;
        Tabella &fm = archivi.Fatmin();
        fm.Refresh();
        // Kept in step with righe: entry i holds the FATMIN records to delete for row i. A
        // collection leaves the entries empty.
        da_cancellare.assign(righe.size(), {});
        for (size_t i = 0; i < righe.size(); ++i) {
            lavoro.Go(righe[i]);
            const int numero = int(lavoro.GetLong("NUMERO")), causale = lavoro.GetInteger("CODCAUSA");
            const QDate data = lavoro.GetDate("DATA");
            // The document itself was compared above; this covers its FATMIN rows, which may have
            // changed on their own. Both sides are rounded to two decimals, so the exact
            // comparison works.
            bool uguale = Incassi_passati(fm, numero, data, causale) == Arrotonda(2, lavoro.GetDouble("TGIAINC"));
            if (uguale && storno)
                uguale = Incassi_passati(fm, numero, data, causale, passaggio->operazione, &da_cancellare[i]) ==
                             Arrotonda(2, lavoro.GetDouble("IMPORTO")) &&
                         !da_cancellare[i].empty();
            if (!uguale) {
                Mostra_messaggio(documentoTesto(numero, data) +
                                 QStringLiteral("\n\nIl totale registrato non è più allineato ai movimenti di "
                                                "incasso.\n\nProbabilmente altri utenti hanno effettuato "
                                                "variazioni.\n\nImpossibile confermare."));
                return false;
            }
        }
        // Only a collection opens a new operation; a reversal works on the one named in passaggio.
        if (!storno)
            operazione = Nuovo_numero_operazione(fm);
        return true;
    };
    p.scrivi = [&](Registrazione &reg) {
        Tabella &fe = archivi.Fatest();
        Tabella &fm = archivi.Fatmin();
        for (size_t i = 0; i < righe.size(); ++i) {
            // The work row is current for the whole pass, as the amounts, the descriptions and the
            // operation number are read from it or written to it.
            lavoro.Go(righe[i]);
            const int slot = lavoro.GetInteger("ANNO");
            Tabella &f = archivi.Fatture(slot);
            f.Go(uint32_t(lavoro.GetLong("PUNTA")));
            const QString tipo_causa = f.GetTrimString("TIPO_CAUSA").toUpper();
            // The amount before the change, kept because the customer's turnover is later moved by
            // the difference.
            const double letto = f.GetDouble("INCASSO");
            const double importo = lavoro.GetDouble("IMPORTO");
            const double tgiainc = lavoro.GetDouble("TGIAINC");
            // The handed-over part is taken off first, as Nuovo_incasso expects. With 150 stored,
            // 50 handed over and 30 to collect it receives 100, 50 and 30 and gives 180.
            const double nuovo = Nuovo_incasso(tipo, tipo_causa, Arrotonda(2, letto - tgiainc), tgiainc, importo);
            const QDate data_incasso = lavoro.GetDate("DATAINCEC");
            // A loss kind takes the document off its agent.
            const bool perdita = passaggio && !storno && lavoro.GetLogical("SEPERDITA");
            // Zero replaces the agent's code on the document itself; in the other cases the code
            // is written back unchanged.
            const int agente = perdita ? 0 : f.GetInteger("CODAGE");
            // Has to come before the first field is replaced, while the record still holds its
            // former values.
            reg.Prima_di_modificare(f);
            f.ReplaceDouble("INCASSO", nuovo);
            f.ReplaceDate("DATAINCEC", data_incasso);
            f.ReplaceDouble("CODAGE", agente);
            f.Commit();
            Rileggi_dopo_commit(f);
            if (con_fatest) {
                // Taken from the document after it has been written and read again, so the balance
                // row carries the new collected amount.
                Riga_saldo s = Riga_saldo_da_fattura(f);
                // A negative number is brought to 0 before the conversion, which would otherwise
                // turn it into a huge record number.
                uint32_t riga = uint32_t(std::max<int32_t>(0, lavoro.GetLong("PUNTAEST")));
                if (riga > 0) {
                    fe.Refresh();
                    if (riga > fe.RecCount())
                        riga = 0;
                }
                if (riga > 0) {
                    // The row noted at selection, when it is still the document's.
                    fe.Go(riga);
                    // The record may have been given to another document since the selection, so
                    // it is used only if number, date and causal still match.
                    if (fe.IsDeleted() || fe.GetLong("NUMERO") != s.numero || fe.GetDate("DATA") != s.data ||
                        fe.GetInteger("CODCAUSA") != s.causale)
                        riga = 0;
                }
                // Reached when no row was noted or the noted one no longer fits; the search by key
                // runs under the lock on FATEST.
                if (riga == 0)
                    riga = Trova_riga_saldo(fe, s.numero, s.data, s.causale);
                Scrivi_riga_saldo(reg, fe, riga, s, true);
            }
            if (passaggio && !storno) {
                // One FATMIN row for each document collected. These rows are what later selections
                // sum into TGIAINC and what a reversal deletes.
                reg.Accoda(fm);
                fm.ReplaceLong("NUMERO", f.GetLong("NUMERO"));
                fm.ReplaceDate("DATA", f.GetDate("DATA"));
                fm.ReplaceDouble("CODCAUSA", f.GetInteger("CODCAUSA"));
                fm.ReplaceDouble("MMCC", f.GetInteger("MMCC"));
                fm.ReplaceDouble("SSSS", f.GetInteger("SSSS"));
                fm.ReplaceDouble("TGEN", f.GetDouble("TGEN"));
                fm.ReplaceDouble("INCASSO", importo);
                fm.ReplaceDate("DATAREG", passaggio->data_registrazione);
                fm.ReplaceDouble("CAUSAMC", passaggio->causale);
                fm.ReplaceString("DESCMOV", lavoro.GetTrimString("DESCCAU"));
                fm.ReplaceString("TIPOINC", lavoro.GetTrimString("TIPOINC"));
                fm.ReplaceDouble("MMCCDA", lavoro.GetInteger("MCD"));
                fm.ReplaceDouble("SSSSDA", lavoro.GetInteger("SSD"));
                // Per customer, the rows of one registration all carry the entered total:
                // documents of 600 and 400 under a total of 1000 both get 1000. Per document, each
                // row carries its own amount.
                fm.ReplaceDouble("TREG", passaggio->registrazione == Tipo_registrazione::Per_cliente
                                             ? passaggio->totale_incassato
                                             : importo);
                fm.ReplaceLong("NUMOPE", operazione);
                fm.Commit();
                Rileggi_dopo_commit(fm);
            } else if (passaggio) {
                // Deletes the records noted under the locks for this row. The operation may have
                // several rows on one document.
                for (uint32_t rec : da_cancellare[i])
                    Elimina_record_documento(reg, fm, rec);
            }
            // Measured on the stored values and not on importo, since the two can differ: an
            // invoice going from -20 to 30 with an amount of 30 moves the turnover by 50. A
            // reversal of an ordinary amount gives a negative difference.
            const double differenza = Arrotonda(2, nuovo - letto);
            // The causal is read from the CAUSAMAG of the document's year. Series 0 means that it
            // does not count towards the turnover, and the update is skipped.
            const int serie = serieIncasso(archivi.Causamag(slot), f.GetInteger("CODCAUSA"));
            Tabella &cl = archivi.Clstofat(slot);
            const int mmcc = f.GetInteger("MMCC"), ssss = f.GetInteger("SSSS");
            const QDate data = f.GetDate("DATA");
            if (differenza != 0 && serie > 0) {
                cl.Refresh();
                cl.SetOrder(1);
                // The year in the key is that of the document's date, not of the collection: an
                // invoice of 2023 collected in 2024 changes the 2023 row.
                cl.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + Numero_con_spazi(data.year(), 4));
                // If the customer has no row for that year, none is updated and no message
                // appears. A refused update does show one, and the posting goes on with the next
                // row.
                if (cl.Found() && cl.GetInteger("MMCC") == mmcc && cl.GetInteger("SSSS") == ssss &&
                    cl.GetInteger("ANNO") == data.year() &&
                    !Aggiorna_fatturato_cliente(cl, {.mmcc = mmcc,
                                                     .ssss = ssss,
                                                     .data_documento = Data_testo(data),
                                                     .tipo_documento = QStringLiteral("F"),
                                                     .serie = serie,
                                                     .incassato = differenza}))
                    Mostra_messaggio(QStringLiteral(
                        "ATTENZIONE !\n\nAggiornamento non completamente effettuato.\n\nContattare L'Assistenza."));
            }
            if (passaggio && !storno) {
                // The number is written back to the work row, so that it can be shown or printed
                // after the posting.
                lavoro.ReplaceLong("NUMOPE", operazione);
                lavoro.Commit();
                // Per document each row is an operation of its own, so three documents get 42, 43
                // and 44; per customer they share 42. Counting on from the first number needs no
                // new reading, as FATMIN stays locked as a whole.
                if (passaggio->registrazione == Tipo_registrazione::Per_documento)
                    ++operazione;
            }
        }
        // Set only after the last row, so a posting that stopped in an earlier step cannot be
        // reported as done.
        scritto = true;
        return true;
    };
    return Esegui_registrazione(p) && scritto;
}

} // namespace vorn
