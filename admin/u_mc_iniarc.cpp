/*
 * Empties or resets the tables of a company's work area for a chosen year, after several
 * confirmations and an administrator check. formShow opens the two catalogues and fills the year
 * list; TB_Click then walks TABM2 and hands each listed table found on disk to Azzera. Azzera
 * picks one rule by name: ask and empty a group, delete one year's records, zero progressives,
 * treat TAB_AUV or TAB_MAG specially, or empty the table outright. The rules share TABELLA and the
 * TABE array, so one rule's tables must be closed before the next opens its own.
 */
#include "admin/u_mc_iniarc.h"

#include "admin/catalogo_indici.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <iterator>
#include <string>

namespace vorn {

TFM_MC_INIARC *FM_MC_INIARC = nullptr;

// A name listed here without a rule of its own in Azzera is emptied completely, as happens to
// BOLLE or FATTURE. Detail tables emptied along with their main one, such as ORDMOVC with ORDCLI,
// are not listed, so the catalogue loop does not treat them separately.
const char *const kTabelle_inizializzate =
    "MATURATO,ARTICOLI,MEZZI,MEZZITEL,AUTFATTU,GIODIMOV,GIORDIST,BUONI,CASSA,CONDCLAS,CLIDEPART,CLSTOFAT,COMODATO,"
    "CONTRATT,DEPOSITI,BOLLE,BOLMOV,BOLALTEFFETTI,FATTURE,FATMOV,FATMIN,FATEST,FATALT,IMBALLI,IMBCLI,IMBDET,IMBMOV,"
    "MOVMAG,MOVDET,PREVENTI,OFFFOR,OFFICINA,ORDCLI,ORDFOR,RESI,RICEVUTE,RICMOV,TAGLIAND,PRODUZIO,RIEMPIME,TAB_AUV,"
    "TAB_MAG,TOTFAT";

namespace {

const QString kTitolo = QStringLiteral(" Inizializza ");

// A group of tables emptied only after its own question. The catalogue row called nome triggers
// it, and the tables are opened together through Apri, which has room for six.
struct Chiesta
{
    const char *nome;
    const char *domanda;
    std::vector<const char *> tabelle;
    const char *contatore; // nullptr = none
    // Used by the entries that leave the last value out; CONTRATT alone names another table,
    // TAB_CON.
    const char *tabella_contatore = "TAB_MAG";
};

// Built on the first call and kept for the life of the program. OFFICINA and TAGLIAND share the
// counter LAVORAZION, so confirming either group resets it for both.
const std::vector<Chiesta> &Chieste()
{
    static const std::vector<Chiesta> c = {
        {"ORDCLI",
         "ATTENZIONE !\n\nTabella degli ORDINI CLIENTI.",
         {"ORDCLI", "ORDMOVC", "ORDACCC", "ORDNOTC"},
         "N_ORDCLI"},
        {"ORDFOR", "ATTENZIONE !\n\nTabella degli ORDINI FORNITORI.", {"ORDFOR", "ORDMOVF"}, "N_ORDFOR"},
        {"PREVENTI", "ATTENZIONE !\n\nTabella dei PREVENTIVI CLIENTI.", {"PREVEMOV", "PREVENTI"}, "N_PREVENTI"},
        {"OFFFOR", "ATTENZIONE !\n\nTabella dei PREVENTIVI FORNITORI.", {"OFFFMOV", "OFFFOR"}, "N_OFFFOR"},
        {"OFFICINA",
         "ATTENZIONE !\n\nTabella delle SCHEDE DI OFFICINA.",
         {"MECPRE", "OFFICINA", "OFFMOV", "OFFTEMPO", "PERMESSI"},
         "LAVORAZION"},
        {"TAGLIAND", "ATTENZIONE !\n\nTabella dei TAGLIANDI DI ACCETTAZIONE.", {"TAGLIAND", "TAGLIDET"}, "LAVORAZION"},
        {"CONTRATT",
         "ATTENZIONE !\n\nTabella dei CONTRATTI MEZZI.",
         {"CONTRAAC", "CONTRACA", "CONTRATT"},
         "N_CONTRA",
         "TAB_CON"},
        {"PRODUZIO",
         "ATTENZIONE !\n\nTabella delle SCHEDE DI PRDUZIONE (distinta base).",
         {"PRODUMOV", "PRODUZIO"},
         "N_PRODUZ"},
        {"RIEMPIME", "ATTENZIONE !\n\nTabella delle SCHEDE DI RIEMPIMENTO (distinta base).", {"RIEMPIME"}, "N_RIEMPI"},
        {"CASSA", "ATTENZIONE !\n\nTabella dei MOVIMENTI DI CASSA.", {"CASSA"}, nullptr},
        {"COMODATO", "ATTENZIONE !\n\nTabella dei CONTRATTI DI COMODATO.", {"COMODATO", "COMOINTE"}, "N_GARANZIE"},
        {"RESI", "ATTENZIONE !\n\nTabella dei RESI DA CLLIENTE.", {"RESI", "RESIMOV"}, "N_RESI"},
    };
    return c;
}

// A table that keeps its other years: only the records whose campo falls in Anno_da_inizializzare
// are deleted.
struct Annuale
{
    const char *nome;
    const char *campo;
    bool data; // a date field, else the integer year
};
const Annuale kAnnuali[] = {
    {"MATURATO", "DATA", true}, {"CLSTOFAT", "ANNO", false}, {"FATMIN", "DATA", true}, {"FATEST", "DATA", true}};

// Tables whose records stay and lose only the values of the listed fields. A name with no matching
// field in the table is passed over by Zero.
struct Progressivi
{
    const char *nome;
    std::vector<const char *> campi;
};
const std::vector<Progressivi> &Tabelle_progressivi()
{
    static const std::vector<Progressivi> p = {
        {"ARTICOLI",
         {"GIACENZA_I", "VALORE_I", "GIACENZA", "IMPEGNATO", "ORDINATO", "PRO_CAR_QU", "PRO_CAR_QC", "PRO_CAR_VA",
          "PRO_SCA_QU", "PRO_SCA_VA", "ROTAZIONE", "SCA_ULT_PE", "IMPE_PROD", "MEDIASETT"}},
        {"MEZZI",
         {"GIACENZA_I", "VALORE_I", "GIACENZA", "IMPEGNATO", "ORDINATO", "PRO_CAR_QU", "PRO_CAR_QC", "PRO_CAR_VA",
          "PRO_SCA_QU", "PRO_SCA_VA", "ROTAZIONE"}},
        {"MEZZITEL",
         {"GIACENZA_I", "VALORE_I", "GIACENZA", "DEPOSITO", "IMPEGNATO", "IMPECONTR", "PRO_CAR_QU", "PRO_CAR_VA",
          "PRO_SCA_QU", "PRO_SCA_VA"}},
        {"IMBALLI", {"GIACENZA", "GIAINI"}},
    };
    return p;
}

// Numeric fields of TAB_AUV set to 0 (AU_DATAULD is emptied apart).
std::vector<std::string> Campi_auv()
{
    std::vector<std::string> c = {"AU_CREDINI", "AU_CRINCEE", "AU_CREDPRE", "AU_CRPRCEE", "AU_IVAVERS",
                                  "AU_DEBPREC", "AU_CRENEW",  "AU_RIDDETR", "AU_PLAFOND", "AU_PLAFDIS"};
    // Adds AU_NUM1 to AU_NUM30, without leading zeros; with the ten names above and the two below,
    // the list has 42 fields.
    for (int i = 1; i <= 30; ++i)
        c.push_back("AU_NUM" + std::to_string(i));
    c.push_back("AU_DEB74");
    c.push_back("AU_CRE74");
    return c;
}

// Counters of TAB_MAG reset without a question of their own. Document counters such as N_ORDCLI or
// N_RESI are kept out of this list because they go to 0 only when their group in Chieste is
// confirmed.
const char *const kContatori_mag[] = {"N_REGISTRA", "N_SCONTRI", "CONTA1", "CONTA2",     "CONTA3",
                                      "CONTA4",     "CONTA5",    "CONTA6", "NUM_ULT_DG", "N_MOVIMB"};

// FieldNum gives 0 for a field the table lacks, and then nothing is written. There is no commit
// here: the callers zero all the fields of a record and commit once.
void Zero(Table &t, const char *campo)
{
    if (t.FieldNum(campo) != 0)
        t.ReplaceLong(campo, 0);
}

// A missing field gives 0, which matches no real year, so the record is kept. With data true, a
// record dated 15/03/2023 gives 2023.
int Anno_campo(const Table &t, const char *campo, bool data)
{
    if (t.FieldNum(campo) == 0)
        return 0;
    return data ? t.GetDate(campo).year() : t.GetInteger(campo);
}

// Works on the current record only, so the caller must position the table first. The null QDate
// empties the date field, and one Commit covers the whole record.
void Azzera_auv(Table &t)
{
    if (t.FieldNum("AU_DATAULD") != 0)
        t.ReplaceDate("AU_DATAULD", QDate());
    for (const std::string &c : Campi_auv())
        Zero(t, c.c_str());
    t.Commit();
}

} // namespace

TFM_MC_INIARC::TFM_MC_INIARC(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_MC_INIARC"))
{
    setWindowTitle(QStringLiteral(" Inizializzazione archivi"));
    auto *v = new QVBoxLayout(this);
    TB_TASTI = new QWidget(this);
    TB_TASTI->setObjectName(QStringLiteral("TB_TASTI"));
    auto *hb = new QHBoxLayout(TB_TASTI);
    auto *exit = new ui::ToolButton(QStringLiteral(" Uscita"), TB_TASTI, QStringLiteral("TB_EXIT"));
    auto *iniz = new ui::ToolButton(QStringLiteral(" Inizializza"), TB_TASTI, QStringLiteral("TB_INIZIALIZZA"));
    iniz->setToolTip(QStringLiteral("Conferma inizializzazione"));
    hb->addWidget(exit);
    hb->addWidget(iniz);
    hb->addStretch();
    v->addWidget(TB_TASTI);
    keys().setToolBar(TB_TASTI);
    connect(exit, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(iniz, &QToolButton::clicked, this, [this] { TB_Click(); });

    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Anno"), this));
    CB_ANNO = new ui::ComboBox(this, QStringLiteral("CB_ANNO"));
    CB_ANNO->setEditable(false);
    riga->addWidget(CB_ANNO);
    riga->addStretch();
    v->addLayout(riga);

    auto *memo = new ui::Memo(this, QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    const QString stelle(81, QLatin1Char('*'));
    memo->setPlainText(QStringList{
        QStringLiteral("IL PROGRAMMA INIZIALIZZA I DATI DELL'AREA DI LAVORO."),
        QString(),
        QStringLiteral(" - Verranno azzerate le seguenti Tabelle"),
        QStringLiteral("DDT - EFFETTI - FATTURE - TOTALI FATTURE - MOVIMENTI DI MAGAZZINO"),
        QStringLiteral("RICEVUTE - IMBALLI MOVIMENTI - GIRO AUTISTI - BUONI - CLIENTI DEPOSITI "),
        QStringLiteral("RESI - SCHEDE LAVORAZIONE"),
        QString(),
        QStringLiteral(" - Verranno azzerate le seguenti Tabelle su richiesta  "),
        QStringLiteral("ORDINI - PREVENTIVI - SCHEDE OFFICINA - CASSA - MATURATO"),
        QStringLiteral("SCHEDE PRODUZIONE E RIEMPIMENTO - CONTRATTI MEZZI"),
        QStringLiteral("CONTRATTI COMODATO"),
        QString(),
        QStringLiteral(" - Verranno azzerati i dati per anno di competenza delle seguenti Tabelle"),
        QStringLiteral("CLIENTI FATTURATO - FATTURE SALDI - FATTURE MOVIMENTI DI INCASSO"),
        QString(),
        QStringLiteral(" - Verranno azzerati i progressivi delle seguenti Tabelle"),
        QStringLiteral("ARTICOLI - DEPOSITI - MEZZI - IMBALLI - TABELLA MAGAZZINO"),
        QStringLiteral("TABELLA GENERALE - TABELLA CONTRATTI - MEZZI TELAI"),
        QString(),
        stelle,
        QStringLiteral("ATTENZIONE !!! DOPO AVER EFFETTUATO L'OPERAZIONE NON SARA'"),
        QStringLiteral("PIU' POSSIBILE RIPRISTINARE I DATI CANCELLATI."),
        stelle,
    }
                           .join(QLatin1Char('\n')));
    v->addWidget(memo, 1);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    v->addWidget(Gauge);
    v->addWidget(new ui::StatusBar(this));
    resize(620, 520);
    onClose([this] {
        TABM2.Close();
        TABM1.Close();
        Chiudi_tabelle();
    });
}

// The destructor body runs before the members are destroyed, so the tables used by the close
// handler still exist here.
TFM_MC_INIARC::~TFM_MC_INIARC()
{
    finishClose();
}

bool TFM_MC_INIARC::formShow()
{
    if (!Apri_tabella(TABM2, false) || !Apri_tabella(TABM1, false))
        return false;
    Anno_da_inizializzare = Sessione_corrente().Anno_lavoro;
    // Four characters from position 6 are the year: "01/07/2023" gives 2023. An exercise running
    // from 2023 to 2024 lists both years, and a start later than the end lists none.
    const int inizio = Stringa_in_intero(Sessione_corrente().Data_inizio_esercizio.mid(6, 4));
    const int fine = Stringa_in_intero(Sessione_corrente().Data_fine_esercizio.mid(6, 4));
    CB_ANNO->clear();
    for (int a = inizio; a <= fine; ++a)
        CB_ANNO->addItem(Numero_con_zeri(a, 4));
    if (CB_ANNO->count() > 0) {
        // Falls back to the first year when the working year lies outside the exercise.
        const int i = CB_ANNO->findText(Numero_con_zeri(Sessione_corrente().Anno_lavoro, 4));
        CB_ANNO->setCurrentIndex(i >= 0 ? i : 0);
    }
    // Taken before "Tutti" is added, because that entry would raise the count to 1. Qt also
    // selects the first item added to an empty combo, which is why the index has to be put back to
    // -1 afterwards.
    const bool senza_anni = CB_ANNO->count() == 0;
    // Areas that differ only in letter case count as the same one, and then "Tutti" is not
    // offered.
    if (Sessione_corrente().Area_1.toUpper() != Sessione_corrente().Area_2.toUpper())
        CB_ANNO->addItem(QStringLiteral("Tutti"));
    if (senza_anni)
        CB_ANNO->setCurrentIndex(-1); // nothing chosen, not even "Tutti"
    CB_ANNO->setFocus();
    return true;
}

void TFM_MC_INIARC::TB_EXITClick()
{
    close();
}

// Closes the working tables however many the last rule opened. The catalogues are left open, since
// TB_Click is still reading TABM2 when this is called between tables.
void TFM_MC_INIARC::Chiudi_tabelle()
{
    TABELLA.Close();
    for (Tabella &t : TABE)
        t.Close();
}

bool TFM_MC_INIARC::Apri(const QStringList &nomi)
{
    // All the tables of a rule or none: a missing one is told by the opener.
    std::vector<Tabella *> tabelle;
    // The first name goes to TABELLA and the others to TABE in order: the four names of ORDCLI
    // take TABELLA and TABE[0] to TABE[2]. Names after the sixth are not opened, and the name list
    // is cut to the same length as the table list.
    for (qsizetype i = 0; i < nomi.size() && i <= qsizetype(std::size(TABE)); ++i)
        tabelle.push_back(i == 0 ? &TABELLA : &TABE[i - 1]);
    return !tabelle.empty() && Apri_archivi(true, tabelle, nomi.mid(0, qsizetype(tabelle.size())), TABM2, true);
}

// No table is written before all the questions and the password have been passed, so each early
// return leaves the data as it was.
void TFM_MC_INIARC::TB_Click()
{
    const bool tutti = CB_ANNO->currentText() == u"Tutti";
    if (tutti && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi è deciso di inizializzare anche gli archivi in "
                                                "comune tra\ntutti gli esercizi della stessa ditta indipendentemente\n"
                                                "dall'anno di lavoro. Se non si è sicuri dell'operazione\ncontattare "
                                                "l'assistenza per ulteriori informazioni.\n\nSI E' SICURI DI "
                                                "CONTINUARE ?"),
                                 kTitolo, 292) != ui::IDYES) {
        CB_ANNO->setFocus();
        return;
    }
    if (!Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(QString(), QStringLiteral("ATTENZIONE !\n\nInizializzazione Archivi"),
                                           PSW_AMMINISTRATORE, QString()))
        return;
    // Rules that work by year need one even with "Tutti", so they get the working year. The wider
    // reach comes only from the tutti flag given to Azzera.
    Anno_da_inizializzare = tutti ? Sessione_corrente().Anno_lavoro : Stringa_in_intero(CB_ANNO->currentText());
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nInizializzazione archivi. Confermi ?"), kTitolo, 292) !=
        ui::IDYES)
        return;
    // The question is reversed: Yes gives up and any other answer goes on, so a Yes given by habit
    // stops the run.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEffettuata l'inizializzazione non sarà più possibile\n"
                                       "recuperare i dati. Vuoi abbandonare ?"),
                        kTitolo, 36) == ui::IDYES)
        return;

    // The loop below processes events, so with the buttons enabled a second click could start a
    // nested run on the same tables.
    TB_TASTI->setEnabled(false);
    {
        ui::BusyCursor attesa;
        const QString elenco = QLatin1String(kTabelle_inizializzate);
        for (TABM2.GoTop(); !TABM2.Eof(); TABM2.Skip(1)) {
            QApplication::processEvents();
            const QString nome = TABM2.GetTrimString("NOME_FILE").toUpper();
            // The empty name is tested first because contains is true for an empty string, and a
            // blank catalogue row would otherwise go through.
            if (nome.isEmpty() || !elenco.contains(nome))
                continue;
            const QString cartella = Cerca_cartella_file(nome + QStringLiteral(".DBF"));
            if (cartella.isEmpty())
                continue;
            // Azzera opens its tables with the help of TABM2, so the record number is noted here
            // and restored before Skip. Without that the loop could miss or repeat rows.
            const uint32_t riga = TABM2.RecNo();
            const QString descrizione = Descrizione_tabella(TABM1, nome);
            statusBar()->setSimpleText(QStringLiteral(" Tabella -> ") + descrizione);
            // A table outside Area_1 is shared, so it is treated as a whole only with "Tutti",
            // while one in Area_1 always is. The second argument changes only the handling of
            // TAB_AUV; the third only adds the common area warning to a group's question.
            if (cartella.toUpper() != Sessione_corrente().Area_1.toUpper())
                Azzera(nome, tutti, false);
            else
                Azzera(nome, true, true);
            TABM2.Go(riga);
        }
    }
    TB_TASTI->setEnabled(true);
    statusBar()->setSimpleText(QString());
    Mostra_messaggio(QStringLiteral("Fine Inizializzazione."));
}

// Tells whether nome has a rule here, not whether anything was emptied. A refusal or a failed
// opening must also return true, because false would let Azzera reach its last branch and empty
// the table without consent.
bool TFM_MC_INIARC::Azzera_tabelle_chieste(const QString &nome, bool in_area_anno)
{
    for (const Chiesta &c : Chieste()) {
        if (nome != QLatin1String(c.nome))
            continue;
        QString domanda = QString::fromUtf8(c.domanda);
        if (!in_area_anno)
            domanda += QStringLiteral("\n\nLa seguente tabella si trova in un'area comune. L'azzeramento di tale\n"
                                      "archivio influirà su un esercizio precedente o successivo della ditta \n"
                                      "selezionata o su tutte le ditte delle procedura.");
        domanda += QStringLiteral("\n\nConfermi l'inizializzazione ?");
        if (Chiedi_conferma(domanda, kTitolo, 292) != ui::IDYES)
            return true;
        QStringList nomi;
        for (const char *t : c.tabelle)
            nomi << QLatin1String(t);
        if (!Apri(nomi))
            return true;
        TABELLA.Zap();
        // A group may use only part of TABE, so the entries left closed are skipped.
        for (Tabella &t : TABE)
            if (t.IsOpen())
                t.Zap();
        Chiudi_tabelle();
        // The group has to be closed by now, because the counter table is opened in the same
        // TABELLA. An empty counter table, or one without the field, is left as it is.
        if (c.contatore && Apri({QLatin1String(c.tabella_contatore)})) {
            TABELLA.SetOrder(0);
            TABELLA.GoTop();
            if (!TABELLA.Eof() && TABELLA.FieldNum(c.contatore) != 0) {
                TABELLA.ReplaceLong(c.contatore, 0);
                TABELLA.Commit();
            }
        }
        return true;
    }
    return false;
}

// Natural order matters because the callback changes or deletes records: under an index, a changed
// key could move the record and make the scan skip or repeat rows. It also makes RecNo rise
// steadily for the gauge.
void TFM_MC_INIARC::Scorri(const std::function<void()> &riga)
{
    TABELLA.SetOrder(0);
    // Kept at 1 or more because a QProgressBar with minimum and maximum both 0 shows a busy
    // animation.
    Gauge->setMaximum(int(std::max<uint32_t>(TABELLA.RecCount(), 1)));
    for (TABELLA.GoTop(); !TABELLA.Eof(); TABELLA.Skip(1)) {
        Gauge->setValue(int(TABELLA.RecNo()));
        riga();
    }
    Gauge->setValue(0);
}

// The first matching rule ends the call and the final branch empties the table, so a new special
// case must be tested before it. A TableError is shown with the table's name and goes no further,
// which lets TB_Click continue with the next table.
void TFM_MC_INIARC::Azzera(const QString &nome, bool intera, bool in_area_anno)
{
    try {
        if (Azzera_tabelle_chieste(nome, in_area_anno)) {
            Chiudi_tabelle();
            return;
        }
        for (const Annuale &a : kAnnuali) {
            if (nome != QLatin1String(a.nome))
                continue;
            if (Apri({nome})) {
                // Delete only marks a record, and the Pack below takes the marked ones out of the
                // file. With 2023 chosen, a FATEST record dated 2022 stays and one dated 2023
                // goes.
                Scorri([this, &a] {
                    if (Anno_campo(TABELLA, a.campo, a.data) == Anno_da_inizializzare)
                        TABELLA.Delete();
                });
                try {
                    TABELLA.Pack();
                } catch (const TableError &e) {
                    // Packed at the next run; anything else is shown.
                    if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked}))
                        Mostra_errore_tabella(e);
                }
            }
            Chiudi_tabelle();
            return;
        }
        for (const Progressivi &p : Tabelle_progressivi()) {
            if (nome != QLatin1String(p.nome))
                continue;
            if (Apri({nome}))
                Scorri([this, &p] {
                    Verifica_riga_sospesa(TABELLA, TABELLA.RecNo(), Sessione_corrente().Area_1);
                    for (const char *c : p.campi)
                        Zero(TABELLA, c);
                    TABELLA.Commit();
                });
            Chiudi_tabelle();
            return;
        }
        if (!Apri({nome}))
            return;
        TABELLA.SetOrder(0);
        if (nome == u"TAB_AUV") {
            // Saves three values of the last record in natural order for the record that nuovo
            // will append. It must run before Zap, which leaves nothing to read; a field the table
            // lacks gives an empty text or 0.
            auto tieni = [this](QString &tipodic, double &limvers, QString &pecaiv) {
                TABELLA.GoBottom();
                tipodic = TABELLA.FieldNum("AU_TIPODIC") ? TABELLA.GetString("AU_TIPODIC") : QString();
                limvers = TABELLA.FieldNum("AU_LIMVERS") ? TABELLA.GetDouble("AU_LIMVERS") : 0;
                pecaiv = TABELLA.FieldNum("AU_PECAIV") ? TABELLA.GetString("AU_PECAIV") : QString();
            };
            // Leaves the appended record current and uncommitted: the Azzera_auv that follows
            // zeroes that same record and commits it.
            auto nuovo = [this](const QString &tipodic, double limvers, const QString &pecaiv) {
                TABELLA.AppendBlank();
                TABELLA.ReplaceLong("ANNO", Anno_da_inizializzare);
                if (TABELLA.FieldNum("AU_TIPODIC"))
                    TABELLA.Replace("AU_TIPODIC", R_CHAR, tipodic);
                if (TABELLA.FieldNum("AU_LIMVERS"))
                    TABELLA.ReplaceDouble("AU_LIMVERS", limvers);
                if (TABELLA.FieldNum("AU_PECAIV"))
                    TABELLA.Replace("AU_PECAIV", R_CHAR, pecaiv);
            };
            QString tipodic, pecaiv;
            double limvers = 0;
            // Leaves exactly one record. A single record is kept and takes the new year. With
            // records for 2021, 2022 and 2023 in that order, the three values of 2023 are saved,
            // the table is emptied and one new record receives them.
            if (intera) {
                TABELLA.GoTop();
                if (TABELLA.RecCount() == 1 && !TABELLA.Eof()) {
                    TABELLA.ReplaceLong("ANNO", Anno_da_inizializzare);
                } else {
                    tieni(tipodic, limvers, pecaiv);
                    TABELLA.Zap();
                    nuovo(tipodic, limvers, pecaiv);
                }
                Azzera_auv(TABELLA);
            } else {
                // The other years are left alone here. With records for 2022 and 2023 and the year
                // 2024 chosen, none is found, so a 2024 record is appended with the three values
                // saved from the last one.
                bool trovato = false;
                for (TABELLA.GoTop(); !TABELLA.Eof(); TABELLA.Skip(1)) {
                    if (TABELLA.GetInteger("ANNO") != Anno_da_inizializzare)
                        continue;
                    trovato = true;
                    Azzera_auv(TABELLA);
                }
                try {
                    TABELLA.Pack();
                } catch (const TableError &e) {
                    // Packed at the next run; anything else is shown.
                    if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked}))
                        Mostra_errore_tabella(e);
                }
                if (!trovato) {
                    tieni(tipodic, limvers, pecaiv);
                    nuovo(tipodic, limvers, pecaiv);
                    Azzera_auv(TABELLA);
                }
            }
        } else if (nome == u"TAB_MAG") {
            // Only the first record is reset, and no record is created when the table is empty.
            TABELLA.GoTop();
            if (!TABELLA.Eof()) {
                for (const char *c : kContatori_mag)
                    Zero(TABELLA, c);
                TABELLA.Commit();
            }
        } else {
            TABELLA.Zap();
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTabella ") + nome + QStringLiteral("\n\n") +
                         QString::fromStdString(e.what()));
    }
    // Also reached after a caught exception, so a table that failed does not stay open for the
    // next call.
    Chiudi_tabelle();
}

} // namespace vorn
