/*
 * Compares six years of invoiced turnover by agent and up to three further levels, and shows it as
 * a grid, a print or a workbook with sheets by agent. Controlli turns the combo boxes into Livelli
 * and Numero_livelli; Catena, the headings, the print contract and the workbook plan all read
 * these two, so they must not be used before the checks have passed. IMPFAT1 is the year of the
 * period and IMPFAT6 the fifth before it, an order that the query, the grid, and the workbook each
 * rebuild from Anno_elaborazione. The form also holds the work table and the letter for mailing
 * the agents.
 */
#include "statistics/fatturati/u_ssfatanniagecli.h"
#include "statistics/fatturati/u_ssfatanniagecli_dati.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

TFM_SSFATANNIAGECLI *FM_SSFATANNIAGECLI = nullptr;

namespace {

const QString kModelloAgenti = QStringLiteral("Fatturati Anni a confronto - Agenti e Clienti.rtm");
const QString kModelloLetteraAgenti = QStringLiteral("Agenti - invio lettera.RTM");
const QString kFileExcelAgenti = QStringLiteral("Fatturati Anni a confronto - Agenti e Clienti");

// Name, dBase type (C text, N number, L logical, M memo), length and decimals of the mailing work
// table. The 100 characters of OGGETTO match the input limit of ED_OGGETTO; changing one calls for
// changing the other.
const Campo_tracciato kCampiEmailAgenti[] = {
    {"CODICE", 'N', 6, 0},     {"RAGIONE", 'C', 30, 0},   {"EMAILSEL", 'C', 60, 0},
    {"PUNTA", 'N', 6, 0},      {"SELEZIONA", 'L', 1, 0},  {"OGGETTO", 'C', 100, 0},
    {"ALLEGATO", 'C', 200, 0}, {"MESSAGGIO", 'M', 10, 0}, {"INVIATA", 'L', 1, 0}};

Configurazione_statistica Configurazione_agenti()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSFATANNIAGECLI"),
              .titolo = QStringLiteral(" Fatturati - Anni a confronto - Agenti e Clienti"),
              .esegui = QStringLiteral(" F10 - Conferma")};
    c.modello = kModelloAgenti;
    c.titolo_excel = kFileExcelAgenti;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.pagine = false;
    c.margini = true;
    // Read at show and printed as held; the designer reads the file found
    // when it is not the one held.
    c.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.designer_cerca = true;
    // The work table is registered under the same file name that Apri_tabelle opens, so a renaming
    // has to touch both places.
    c.tabelle_lavoro = {
        Tracciato_lavoro({}, QStringLiteral("_EMAILA1.DBF"), kCampiEmailAgenti, std::size(kCampiEmailAgenti))};
    return c;
}

// The level codes of the form (1 "Cliente" .. 12 "Mese").
Voci_livelli Voci_agenti()
{
    // The position in this list is the code of a level. It fills the combo boxes, translates their
    // choice back in Controlli and becomes a tag in the print, so moving an entry changes all
    // three.
    return {{Livello::Cliente, Livello::Codice_iso, Livello::Regione, Livello::Regione_provincia, Livello::Provincia,
             Livello::Cap, Livello::Status, Livello::Zona, Livello::Gruppo, Livello::Categoria, Livello::Listino,
             Livello::Mese}};
}

int Codice_livello_agenti(Livello l)
{
    return Voci_agenti().Numero(l);
}

// The customer form's number of a kind (its print prefixes).
int Numero_fatturati(Livello l)
{
    // Two numberings live side by side: this one selects prefixes and descriptions, while
    // Codice_livello_agenti gives the tags of this form's print. Swapping them would put the wrong
    // words beside a group.
    return Voci_fatturati_clienti().Numero(l);
}

// GR1 is the agent's name, " / " and his code.
std::pair<QString, int> Agente_di_gruppo(const QString &gr1)
{
    // The last separator is taken because a name may contain one itself: "NORD / SUD / 12" gives
    // the name "NORD / SUD" and the code 12. The 3 added below is the length of the separator.
    // Without a separator the whole text is the name and the code is 0.
    const qsizetype i = gr1.lastIndexOf(QStringLiteral(" / "));
    if (i < 0)
        return {gr1.trimmed(), 0};
    return {gr1.left(i).trimmed(), gr1.mid(i + 3).trimmed().toInt()};
}

} // namespace

// Excel allows 31 characters in a sheet name: 26 are kept for code and name, and 5 go to a suffix
// such as " (01)". The cut comes before the removal of characters, which can only shorten the text
// further. Code 12, name "NORD/SUD" and page 1 give "12-NORDSUD (01)".
QString Nome_foglio_agente(int codice, const QString &nome, int pagina)
{
    QString base = QString::number(codice) + u'-' + nome.trimmed();
    base = base.left(26);
    for (const QChar c : {u'/', u'\\', u'?', u'*', u'[', u']', u'\''})
        base.remove(c);
    // The arg call binds to the suffix alone and not to the joined text, so a percent sign in the
    // agent's name is not taken for a placeholder.
    return base + QStringLiteral(" (%1)").arg(pagina, 2, 10, QLatin1Char('0'));
}

TFM_SSFATANNIAGECLI::TFM_SSFATANNIAGECLI(QWidget *owner)
    : Statistica_base(owner, Configurazione_agenti()), d(std::make_unique<Dati>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    // Created before the agent selection, which receives this button as an argument.
    JvImageSquare4 = Pulsante_modello(dxTS_DATI, "JvImageSquare4", QStringLiteral("Modifica la lettera agli agenti"));
    QObject::connect(JvImageSquare4, &QToolButton::clicked, this, [this] { JvImageSquare4Click(); });
    // The selection places its own fields through the lambda, which forwards to Riga, so its rows
    // appear at this point of the form. The pointer is a plain one, deleted in the destructor.
    Agenti = new Selezione_agenti(
        dxTS_DATI, d->agenti, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); }, false,
        JvImageSquare4, true);
    Campi_periodo();
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Solo movimentati"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    const Voci_livelli voci = Voci_agenti();
    QWidget *blocco = Blocco();
    std::vector<std::pair<QString, std::vector<QWidget *>>> righe;
    // The first level is fixed to the agent and has no combo box, so index 0 is CB_RAG2, the
    // second level. Throughout the class, level i of Livelli belongs to CB_LIVELLI[i - 1].
    for (int i = 0; i < 3; ++i) {
        auto *c = new ui::ComboBox(blocco, QStringLiteral("CB_RAG%1").arg(i + 2));
        // The flag is true for the first combo box alone, so an index is to be read back through
        // Tipo with the position of its own combo box, as Controlli does.
        c->addItems(voci.Voci(i == 0));
        CB_LIVELLI[size_t(i)] = c;
        righe.push_back({QStringLiteral("%1° Livello").arg(i + 2), {c}});
    }
    Righe_blocco(blocco, QStringLiteral(" Raggruppamenti "), righe);
    Riga(QStringLiteral("Per l'Invio E-mail"), {});
    ED_OGGETTO = new QLineEdit(dxTS_DATI);
    ED_OGGETTO->setObjectName(QStringLiteral("ED_OGGETTO"));
    ED_OGGETTO->setMaxLength(100);
    ED_OGGETTO->setMinimumWidth(420);
    Riga(QStringLiteral("Oggetto"), {ED_OGGETTO});
    CB_CONFERMA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_CONFERMA"));
    CB_CONFERMA->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Conferma di lettura"), {CB_CONFERMA});
    RC_CORPOTXT = new QPlainTextEdit(dxTS_DATI);
    RC_CORPOTXT->setObjectName(QStringLiteral("RC_CORPOTXT"));
    RC_CORPOTXT->setLineWrapMode(QPlainTextEdit::NoWrap);
    RC_CORPOTXT->setMinimumSize(420, 90);
    RC_CORPOTXT->setMaximumHeight(110);
    Riga(QStringLiteral("Messaggio testo"), {RC_CORPOTXT});
    Accanto(ME_DATAELAB, Image4);

    Griglia_statistica::Impostazioni g;
    g.bande = {{QStringLiteral("FATTURATO")}};
    // The captions 1 to 6 are placeholders; Dopo_caricamento replaces them with the years once the
    // period is known.
    for (int k = 1; k <= 6; ++k)
        g.colonne.push_back(Griglia_statistica::Importo(QStringLiteral("IMPFAT%1").arg(k).toLatin1().constData(),
                                                        QString::number(k), 1, QStringLiteral("@ZE 999.999.999,99")));
    Griglia_risultato(std::move(g));
    TB_EMAIL = Comando("TB_EMAIL", QStringLiteral(" Prepara Email Agenti"), QStringLiteral("Prepara Email Agenti"));
    TB_INVIO = Comando("TB_INVIO", QStringLiteral(" Invia le Email"), QStringLiteral("Invia le Email"));
    TB_RITORNA = Comando("TB_RITORNA", QStringLiteral(" Ritorna alla lista"), QStringLiteral("Ritorna alla lista"));
    QObject::connect(TB_EMAIL, &QToolButton::clicked, this, [this] { TB_EMAILClick(); });
    QObject::connect(TB_INVIO, &QToolButton::clicked, this, [this] { TB_INVIOClick(); });
    QObject::connect(TB_RITORNA, &QToolButton::clicked, this, [this] { TB_RITORNAClick(); });
    Griglia_email();
    resize(750, 579);
}

TFM_SSFATANNIAGECLI::~TFM_SSFATANNIAGECLI()
{
    // The destructor's body runs before the members are destroyed, so the agents table inside d
    // still exists while the selection that was given it is deleted.
    delete Agenti;
}

Tabella &TFM_SSFATANNIAGECLI::Lavoro_email()
{
    return d->email;
}

Tabella &TFM_SSFATANNIAGECLI::Agenti_tabella()
{
    return d->agenti;
}

bool TFM_SSFATANNIAGECLI::Apri_tabelle()
{
    // Without the agents table the form does not open. The outcome of loading the letter is not
    // checked, so a missing template does not keep the form shut; the last word belongs to the
    // opening of the mailing work table.
    if (!Apri_archivi(false, {&d->agenti}, {}, d->catalogo, true))
        return false;
    // The letter's template, else its built-in layout.
    Carica_layout_statistica(d->lettera, kModelloLetteraAgenti);
    return Apri_file_tabella(d->email, true, QStringLiteral("_EMAILA1.DBF"), {}, Sessione_corrente().Area_comune_2,
                             true);
}

QWidget *TFM_SSFATANNIAGECLI::Primo_campo() const
{
    return ME_DATAELAB;
}

void TFM_SSFATANNIAGECLI::Azzera_variabili()
{
    // The mailing grid lets go of its table and its panel is hidden before the work table is
    // emptied below, so no records are on show while they are removed.
    if (DBG_AGE) {
        DBG_AGE->attachTable(nullptr);
        d->pannello_email->hide();
    }
    m_lista_email = false;
    Statistica_base::Azzera_variabili();
    if (d->email.IsOpen())
        d->email.Zap();
    if (Agenti)
        Agenti->Azzera();
    // One test covers the whole group, because the constructor creates these widgets together. The
    // first entry of CB_TIPOLISTA, index 0, limits the list to agents and groups with movements.
    if (CB_TIPOLISTA) {
        CB_TIPOLISTA->setCurrentIndex(0);
        CB_LIVELLI[0]->setCurrentIndex(0);
        CB_LIVELLI[1]->setCurrentIndex(0);
        CB_LIVELLI[2]->setCurrentIndex(0);
        ED_OGGETTO->clear();
        CB_CONFERMA->setCurrentIndex(0);
        RC_CORPOTXT->clear();
    }
    for (ui::ToolButton *b : {TB_EMAIL, TB_INVIO, TB_RITORNA})
        if (b)
            Mostra_comando(b, false);
    if (d->agenti.IsOpen())
        d->agenti.Unlock(0);
    if (ME_DATAELAB) {
        ME_DATAELAB->setDate(Oggi());
        ME_DATAELAB->setFocus();
    }
}

void TFM_SSFATANNIAGECLI::Uscita_campo(QWidget *w, bool cambiato)
{
    Agenti->Uscita(w, cambiato);
}

bool TFM_SSFATANNIAGECLI::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The message text has no keys of the form: F4 and F10 do nothing
    // there (taken before their buttons see them), the rest is typing.
    if (w == RC_CORPOTXT)
        return e->key() == Qt::Key_F4 || e->key() == Qt::Key_F10;
    return Statistica_base::inputKeyDown(w, e);
}

bool TFM_SSFATANNIAGECLI::Controlli()
{
    if (!Date_selezionate())
        return false;
    const Voci_livelli voci = Voci_agenti();
    // The agent is always the first level and the combo boxes supply the other three. The rules
    // checked next are those of the customer turnover, so a combination refused there is refused
    // here as well.
    Livelli = {Livello::Agente_documento, voci.Tipo(0, CB_LIVELLI[0]->currentIndex()),
               voci.Tipo(1, CB_LIVELLI[1]->currentIndex()), voci.Tipo(2, CB_LIVELLI[2]->currentIndex())};
    const Esito_livelli e = Controlla_livelli(Livelli, Regole_fatturati_clienti());
    if (!e.ok()) {
        Mostra_messaggio(e.messaggio);
        // The focus goes to the first combo box whichever level the message is about.
        CB_LIVELLI[0]->setFocus();
        return false;
    }
    if (!Controlla_selezioni())
        return false;
    // The namespace is spelled out because the member of the same name hides the function inside
    // the class.
    Numero_livelli = vorn::Numero_livelli(Livelli);
    return true;
}

bool TFM_SSFATANNIAGECLI::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_fatturati_clienti r;
    r.livelli = Livelli;
    r.periodo = {.inizio = Data_iniziale, .fine = Data_finale, .stesso_periodo = Stesso_periodo};
    // For 2024 the list runs from 2024 down to 2019. Its order decides which year ends up in which
    // IMPFAT column, and the captions in Dopo_caricamento and Piano_cartella count down in the
    // same way.
    for (int k = 0; k < 6; ++k)
        r.anni << Anno_elaborazione - k;
    // The form offers no choice of documents: the comparison is made on invoices.
    r.documenti = Documenti_fatturato::Fatture;
    r.tutti = CB_TIPOLISTA->currentIndex() == 1;
    r.per_agente = true;
    r.agente_da = Agenti->ED_CODICEINI->text();
    r.agente_a = Agenti->ED_CODICEFIN->text();
    // Every phase its own statement, each with its status.
    r.sottoquery = false;
    Catena_fatturati c = Catena_fatturati_clienti(r);
    // A year listed twice in AREEDIT or without its folder is told by the
    // year lookup itself; one not listed is left out in silence.
    Messaggi_anni_esclusi(c.anni_esclusi);
    // The phases become steps of the run, and the result of that conversion is the answer of
    // Catena, so it can still stop the run here.
    return Passi_fatturati(c.fasi, c.avvisi, passi, false);
}

void TFM_SSFATANNIAGECLI::Dopo_caricamento()
{
    for (int k = 0; k < 6; ++k)
        Griglia().Intesta_colonna(QStringLiteral("IMPFAT%1").arg(k + 1), QString::number(Anno_elaborazione - k));
}

void TFM_SSFATANNIAGECLI::Dopo_risultato()
{
    // The sending commands belong to the mailing list.
    Mostra_comando(TB_EMAIL, true);
    Mostra_comando(TB_INVIO, false);
    Mostra_comando(TB_RITORNA, false);
}

QStringList TFM_SSFATANNIAGECLI::Titoli_livelli() const
{
    QStringList t{QStringLiteral("Agente")};
    // Stops at the levels in use: with Numero_livelli at 3, the titles are the agent and the texts
    // of the first two combo boxes.
    for (int i = 1; i < Numero_livelli; ++i)
        t << CB_LIVELLI[size_t(i - 1)]->currentText();
    return t;
}

Contratto_stampa_statistica TFM_SSFATANNIAGECLI::Contratto() const
{
    Contratto_stampa_statistica c;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        // The agent takes type 1, a code that means the customer at the lower levels. That is why
        // the customer is flagged separately by its kind, and not recognised by the number.
        c.livelli.push_back({.tipo = i == 0 ? 1 : Codice_livello_agenti(l),
                             .prefisso = i == 0 ? QString() : Prefisso_livello_fatturati(Numero_fatturati(l)),
                             .cliente = l == Livello::Cliente});
    }
    c.anno = Anno_elaborazione;
    // The detail description comes from the deepest level in use. Numero_livelli must be at least
    // 1 here, otherwise the index would fall before the start of the array.
    c.descrizione = Descrizione_livello_fatturati(Numero_fatturati(Livelli[size_t(Numero_livelli - 1)]));
    c.etichette = Etichette();
    return c;
}

std::vector<std::pair<QString, QString>> TFM_SSFATANNIAGECLI::Etichette() const
{
    QStringList titoli;
    for (int i = 1; i < Numero_livelli; ++i)
        titoli << CB_LIVELLI[size_t(i - 1)]->currentText();
    std::vector<std::pair<QString, QString>> e{
        {QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("per Agente + ") + titoli.join(QStringLiteral(" + "))}};
    Etichette_periodo_anni(e);
    return e;
}

void TFM_SSFATANNIAGECLI::Prepara_stampa(report::Report &r)
{
    Applica_contratto_stampa(r, Contratto());
    // Runs after the common contract so that these tags are the ones that stand. With two levels,
    // GRUPPO1 gets 1, GRUPPO2 the code of Livelli[1] and GRUPPO3 gets 0, as it has no level behind
    // it.
    for (int g = 1; g <= 3; ++g)
        for (report::Element *e : r.elements(QStringLiteral("GRUPPO%1").arg(g), report::ElementKind::Label))
            e->tag = g == 1 ? 1 : (g - 1 < Numero_livelli ? Codice_livello_agenti(Livelli[size_t(g - 1)]) : 0);
}

std::unique_ptr<report::Pipeline> TFM_SSFATANNIAGECLI::Pipeline_righe()
{
    // Rows passed to Eseguelastampa take precedence over the result of the run. The cast is needed
    // because reading moves the cursor, so a caller's row set does not keep its position.
    SqlRowSet &righe = m_righe_stampa ? const_cast<SqlRowSet &>(*m_righe_stampa) : Righe_esecuzione();
    righe.first();
    return Pipeline_stampa_statistica(QStringLiteral("PP_STAMPA"), righe, Contratto());
}

bool TFM_SSFATANNIAGECLI::Eseguelastampa(bool su_file, const QString &file, const SqlRowSet *righe)
{
    // A print not meant for a file goes through the normal print command; file and righe are
    // ignored and the answer is true whatever the user does there.
    if (!su_file) {
        TB_PRINTClick();
        return true;
    }
    if (!Carica_modello(false))
        return false;
    m_righe_stampa = righe;
    // The layout held takes this print's settings for its run only.
    const report::ReportTemplate tenuto = Report().layout();
    Report().layout().tag = Tag();
    Prepara_stampa(Report());
    auto pp = Pipeline_righe();
    const bool ok = Stampa_lista(Report(), *pp, Ditta(), Etichette(), true, file);
    Report().setLayout(tenuto);
    // The rows belong to the caller, so the pointer is dropped as soon as the print is over; later
    // prints fall back on the result of the run.
    m_righe_stampa = nullptr;
    return ok && QFile::exists(file);
}

void TFM_SSFATANNIAGECLI::JvImageSquare4Click()
{
    // The file found is read only when it is not the one held; none found,
    // the layout held stays.
    report::Report &lettera = d->lettera;
    const QString file = File_modello_report(kModelloLetteraAgenti);
    if (!file.isEmpty() && file != lettera.templateFileName)
        Carica_modello_report(lettera, kModelloLetteraAgenti);
    // With no template file behind the letter there is nothing to edit, so the form is cleared and
    // the designer stays closed.
    if (lettera.templateFileName.trimmed().isEmpty()) {
        Azzera_variabili();
        return;
    }
    d->agenti.GoTop();
    auto pa = report::tablePipeline(QStringLiteral("PP_AGENTI"), d->agenti, true);
    lettera.attach(pa.get());
    Disegna_lista(lettera, nullptr, Ditta());
    // The pipeline is local while the letter lives as long as the form, so it has to be detached
    // before it is destroyed, or the letter would keep a dangling pointer.
    lettera.detach(pa.get());
    Azzera_variabili();
}

Piano_statistica TFM_SSFATANNIAGECLI::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = QStringLiteral("FATTURATO CLIENTI AL ") + ME_DATAELAB->text();
    p.colonne_testo = 4;
    p.cornice_ogni_gruppo = true;
    // Level 0 is missing on purpose: the agent becomes the sheet through campo_foglio, and the
    // text columns start from GR2. A level without a workbook title of its own falls back on its
    // entry name.
    for (int i = 1; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1),
                             Tipo_di(l).titolo_cartella.isEmpty() ? Tipo_di(l).voce : Tipo_di(l).titolo_cartella,
                             l == Livello::Cliente});
    }
    for (int k = 0; k < 6; ++k) {
        Colonna_statistica c;
        c.titolo = QString::number(Anno_elaborazione - k);
        c.campo = QStringLiteral("IMPFAT%1").arg(k + 1);
        p.colonne.push_back(c);
    }
    p.campo_foglio = QStringLiteral("GR1");
    // The sheet name is rebuilt from GR1, where the code stands last: "NORD / 12" on page 1
    // becomes "12-NORD (01)". The title inside the sheet keeps the text of GR1 as it is.
    p.nome_foglio = [](const SqlRowSet &r, int pagina) {
        const auto [nome, codice] = Agente_di_gruppo(r.getString("GR1"));
        return Nome_foglio_agente(codice, nome, pagina);
    };
    p.titolo_foglio = [](const SqlRowSet &r) { return r.getString("GR1").trimmed(); };
    return p;
}

bool TFM_SSFATANNIAGECLI::Generaexcel(bool su_file, const QString &file, const SqlRowSet *righe)
{
    QString destinazione = file;
    const QString programma = Sessione_corrente().Cartella_programma;
    // An export to a given file skips the question and the dialog. The interactive one starts with
    // No as the default button, and an empty name from the dialog means it was cancelled.
    if (!su_file) {
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE\n\nConfermi l'export dei dati in Excel ?"),
                            QStringLiteral(" Export "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
            return false;
        const QString cartella = Cartella_export_excel(programma);
        // A reference, so the filter picked in the dialog is kept for the next export. It is read
        // again after the dialog, where the second filter changes how the file name is completed.
        int &filtro = Filtro_export_excel(programma);
        const QString scelto =
            ui::fileDialogs()
                .saveFile(QStringLiteral("Salva con nome"),
                          cartella.isEmpty() ? kFileExcelAgenti : QDir(cartella).filePath(kFileExcelAgenti),
                          Filtri_cartella_excel(), &filtro)
                .trimmed();
        if (scelto.isEmpty())
            return false;
        destinazione = File_cartella_excel(scelto, filtro == 2);
        Memorizza_cartella_export_excel(programma, destinazione);
    }
    SqlRowSet &r = righe ? const_cast<SqlRowSet &>(*righe) : Righe_esecuzione();
    QString errore;
    const Esito_cartella e = Scrivi_cartella_statistica(Piano_cartella(), r, destinazione, Barra(), &errore);
    // The result's cursor back on its first record; the grid reads rows
    // by index, so a to-file export leaves it as it was.
    Righe_esecuzione().first();
    if (!su_file)
        Griglia_da_capo();
    // An abandoned export ends without a message, but after the cursor and the grid have been put
    // back in place.
    if (e == Esito_cartella::Abbandonata)
        return false;
    if (e == Esito_cartella::Errore) {
        qWarning("Export Excel agenti: %s", qPrintable(errore));
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato."));
    }
    // A failed save is told, then the export ends as any other.
    if (!su_file)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
    // True means that the workbook was saved; an error returns false even though the closing
    // message has been shown.
    return e == Esito_cartella::Salvata;
}

void TFM_SSFATANNIAGECLI::TB_EXCELClick()
{
    // The command does nothing before there is a result, or while the mailing list is on show in
    // place of it.
    if (Risultato() && !m_lista_email)
        Generaexcel(false, {});
}

} // namespace vorn
