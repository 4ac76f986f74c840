// The agents' mailing list of the agent and customer turnover: one row per
// agent of the result, the address corrected into the agent's record, and
// each ticked agent sent his own part of the result as a PDF or a workbook.

#include "statistics/fatturati/u_ssfatanniagecli.h"
#include "statistics/fatturati/u_ssfatanniagecli_dati.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/posta/impostazioni_posta.h"
#include "lib/posta/posta.h"
#include "lib/stampa/corpo_html.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/email_agenti.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"
#include "selezioni/lista_selezione.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vorn {

namespace {

const QColor kColoreInviata(192, 220, 192);
const QColor kColoreEmailErrata(251, 213, 202);

// The rows of one agent (equal GR1), in their order.
SqlRowSet Righe_agente(const SqlRowSet &tutte, const QString &gruppo)
{
    SqlRowSet r;
    r.setColumns(tutte.columns());
    const int c = tutte.columnIndex("GR1");
    const int colonne = int(tutte.columns().size());
    // Read cell by cell: a packed result keeps no rows of values.
    for (int i = 0; i < tutte.recordCount(); ++i) {
        if (SqlRowSet::textOf(tutte.valueAt(i, c)) != gruppo)
            continue;
        std::vector<SqlValue> riga;
        riga.reserve(size_t(colonne));
        for (int k = 0; k < colonne; ++k)
            riga.push_back(tutte.valueAt(i, k));
        r.appendRow(std::move(riga));
    }
    r.first();
    return r;
}

QString Prefisso_agente(const QString &nome, int codice)
{
    return QStringLiteral("ATTENZIONE !\n\nAgente : ") + nome + QStringLiteral("  ") + QString::number(codice) +
           QStringLiteral("\n\n");
}

QString Testo_html(const QString &t)
{
    return t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
}

} // namespace

void TFM_SSFATANNIAGECLI::Griglia_email()
{
    DBG_AGE = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_AGE"));
    const QString g = QStringLiteral("DBG_AGE");
    std::vector<ui::GridColumn> c;
    auto col = [&c, &g](const char *campo, const QString &titolo, char tipo, int larghezza, int campo_largo) {
        ui::GridColumn x = Colonna_lista(g, campo, titolo, 0, tipo, larghezza);
        x.fieldWidth = campo_largo;
        c.push_back(x);
        return &c.back();
    };
    col("SELEZIONA", QStringLiteral("S"), 'L', 30, 1)->checkColumn = true;
    col("CODICE", QStringLiteral("Codice"), 'N', 60, 6);
    col("RAGIONE", QStringLiteral("Agente"), 'C', 220, 30);
    col("EMAILSEL", QStringLiteral("Email"), 'C', 220, 60)->readOnly = false;
    col("OGGETTO", QStringLiteral("Oggetto"), 'C', 220, 100)->readOnly = false;
    col("MESSAGGIO", QStringLiteral("Messaggio"), 'M', 220, 10)->readOnly = false;
    col("INVIATA", QString(), 'L', 30, 1)->visible = false;
    DBG_AGE->setColumns(std::move(c));
    DBG_AGE->setBands(
        {{QStringLiteral(" Per selezionare/diselezionare, premere Invio o Doppio Click del Mouse sulla colonna 'S'")}});
    DBG_AGE->markField.clear();
    DBG_AGE->removable = false;
    DBG_AGE->appendRows = false;
    DBG_AGE->canEdit = [this](uint32_t rec, const QString &f) {
        if (!d->email.IsOpen() || rec == 0)
            return false;
        d->email.Go(rec);
        return !d->email.GetLogical("INVIATA") && (f == u"EMAILSEL" || f == u"OGGETTO" || f == u"MESSAGGIO");
    };
    DBG_AGE->validate = [this](uint32_t rec, const QString &f, QString &t) { return Valida_cella(rec, f, t); };
    DBG_AGE->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("INVIATA")).toBool() ? kColoreInviata : QColor();
    };
    DBG_AGE->cellColor = [](const QString &f, const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("INVIATA")).toBool())
            return kColoreInviata;
        return f == u"EMAILSEL" && !Controllo_email(v(f).toString().trimmed()) ? kColoreEmailErrata : QColor();
    };
    DBG_AGE->onKeyDown = [this](QKeyEvent *e) { return Tasto_email(e); };
    DBG_AGE->onRecordChanged = [this](uint32_t) { Stato_riga(); };
    connect(DBG_AGE, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")))
            Seleziona_riga();
    });
    connect(DBG_AGE->header(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")))
            Seleziona_tutti();
    });
    d->pannello_email = DBG_AGE;
    if (auto *v = qobject_cast<QVBoxLayout *>(dxTS_LISTA->layout()))
        v->addWidget(DBG_AGE);
    DBG_AGE->hide();
}

void TFM_SSFATANNIAGECLI::Stato_riga()
{
    if (!m_lista_email || !d->email.IsOpen())
        return;
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (rec == 0)
        return;
    d->email.Go(rec);
    SB_INFO->setPanelText(0, QStringLiteral(" ") + d->email.GetTrimString("RAGIONE"));
    SB_INFO->setPanelText(1, d->email.GetLogical("INVIATA") ? QStringLiteral("EMAIL INVIATA") : QString());
}

bool TFM_SSFATANNIAGECLI::Valida_cella(uint32_t rec, const QString &f, QString &testo)
{
    if (!d->agenti.IsOpen() || rec == 0)
        return false;
    d->email.Go(rec);
    testo = testo.trimmed();
    if (f != u"EMAILSEL")
        return true;
    testo = testo.toLower();
    const int codice = int(d->email.GetInteger("CODICE"));
    const uint32_t punta = uint32_t(d->email.GetInteger("PUNTA"));
    if (!Controllo_email(testo) || codice <= 0 || punta == 0 ||
        Scrivi_email_agente(d->agenti, punta, codice, d->email.GetTrimString("RAGIONE"), testo) !=
            Esito_email_agente::Scritta) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Agente non modificabile."));
        return false;
    }
    return true;
}

void TFM_SSFATANNIAGECLI::Seleziona_riga()
{
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (rec == 0)
        return;
    d->email.Go(rec);
    if (d->email.GetLogical("INVIATA"))
        return;
    if (d->email.GetLogical("SELEZIONA")) {
        d->email.ReplaceLogical("SELEZIONA", false);
    } else if (Controllo_email(d->email.GetTrimString("EMAILSEL"))) {
        d->email.ReplaceLogical("SELEZIONA", true);
    } else {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare l'Agente."));
        return;
    }
    d->email.Commit();
    DBG_AGE->reload();
}

void TFM_SSFATANNIAGECLI::Seleziona_tutti()
{
    const bool tutti = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Posta "),
                                          {QStringLiteral("Seleziona tutti (se E-mail corretta)"),
                                           QStringLiteral("Diseleziona tutti")}) == 1;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    for (d->email.GoTop(); !d->email.Eof(); d->email.Skip(1)) {
        if (d->email.GetLogical("INVIATA"))
            continue;
        d->email.ReplaceLogical("SELEZIONA", tutti && Controllo_email(d->email.GetTrimString("EMAILSEL")));
        d->email.Commit();
    }
    DBG_AGE->reload();
    DBG_AGE->goToRow(0, DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")));
    Stato_riga();
}

bool TFM_SSFATANNIAGECLI::Tasto_email(QKeyEvent *e)
{
    const bool colonna_s = DBG_AGE->focusedColumn() == DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA"));
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (colonna_s && !DBG_AGE->editorOpen()) {
            Seleziona_riga();
            return true;
        }
        return false;
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
        if (!DBG_AGE->editorOpen())
            TB_INVIOClick();
        return true;
    case Qt::Key_Insert:
        return true;
    default:
        return false;
    }
}

void TFM_SSFATANNIAGECLI::TB_EMAILClick()
{
    if (!Risultato() || m_lista_email)
        return;
    Clessidra cursore;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica settaggi Email in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    const Impostazioni_posta account = Leggi_impostazioni_posta(false);
    if (!Posta_configurata(account)) {
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati setup Email incompleti"));
        return;
    }
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area locale non inizializzata. Impossibile proseguire"));
        TB_RITORNAClick();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica collegamento al Server di Posta."));
    const QString prova =
        account.Sessione.trimmed().isEmpty()
            ? Verifica_server_posta(account, QStringLiteral("documenti"), 1, 100, QStringLiteral("il documento"))
            : QString();
    if (!prova.isEmpty()) {
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        Mostra_messaggio(prova);
        TB_RITORNAClick();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Preparazione dati in corso."));
    DBG_AGE->attachTable(nullptr);
    d->email.Zap();
    SqlRowSet &righe = Righe_esecuzione();
    QString ultimo;
    bool abbandonato = false;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Preparazione Dati "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        int n = 0;
        for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
            op.progresso(++n, righe.recordCount());
            if (op.abbandonato()) {
                abbandonato = true;
                break;
            }
            const QString gruppo = righe.getString("GR1");
            if (gruppo == ultimo)
                continue;
            ultimo = gruppo;
            const int codice = gruppo.mid(gruppo.lastIndexOf(QStringLiteral(" / ")) + 3).trimmed().toInt();
            if (codice <= 0)
                continue;
            // The agent's record: his code is the record number.
            uint32_t record = uint32_t(codice);
            d->agenti.Refresh();
            d->agenti.Go(record);
            if (d->agenti.Eof() || d->agenti.GetInteger("CODICE") != codice) {
                record = 0;
                for (d->agenti.GoTop(); !d->agenti.Eof(); d->agenti.Skip(1))
                    if (d->agenti.GetInteger("CODICE") == codice) {
                        record = d->agenti.RecNo();
                        break;
                    }
                if (record == 0)
                    continue;
            }
            const QString email = d->agenti.GetTrimString("EMAIL").toLower();
            d->email.AppendBlank();
            d->email.ReplaceDouble("CODICE", codice);
            d->email.ReplaceDouble("PUNTA", record);
            d->email.ReplaceString("RAGIONE", d->agenti.GetTrimString("NOMINATIVO"));
            d->email.ReplaceString("EMAILSEL", email);
            d->email.ReplaceLogical("SELEZIONA", Controllo_email(email));
            d->email.ReplaceString("OGGETTO", ED_OGGETTO->text().trimmed());
            d->email.ReplaceString("MESSAGGIO", RC_CORPOTXT->toPlainText());
            d->email.ReplaceLogical("INVIATA", false);
            d->email.Commit();
        }
    }
    righe.first();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (abbandonato || d->email.RecCount() == 0) {
        if (!abbandonato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati Agenti inesistenti con le selezioni impostate"));
        TB_RITORNAClick();
        return;
    }
    Griglia().griglia()->hide();
    DBG_AGE->show();
    DBG_AGE->attachTable(&d->email);
    Mostra_comando(TB_PRINT, false);
    Mostra_comando(TB_EXCEL, false);
    Mostra_comando(TB_EMAIL, false);
    Mostra_comando(TB_INVIO, true);
    Mostra_comando(TB_RITORNA, true);
    m_lista_email = true;
    DBG_AGE->goToRow(0, DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")));
    DBG_AGE->setFocus();
    Stato_riga();
}

void TFM_SSFATANNIAGECLI::TB_RITORNAClick()
{
    Clessidra cursore;
    SB_INFO->setPanelText(0, QStringLiteral(" Ripristino griglia in corso ..."));
    DBG_AGE->attachTable(nullptr);
    DBG_AGE->hide();
    if (d->email.IsOpen())
        d->email.Zap();
    m_lista_email = false;
    Mostra_comando(TB_PRINT, true);
    Mostra_comando(TB_EXCEL, true);
    Mostra_comando(TB_EMAIL, true);
    Mostra_comando(TB_INVIO, false);
    Mostra_comando(TB_RITORNA, false);
    Righe_esecuzione().first();
    Griglia().griglia()->show();
    Griglia_da_capo();
}

bool TFM_SSFATANNIAGECLI::Invia_agente(const QString &gruppo, uint32_t rec, bool pdf, bool &abbandona)
{
    d->email.Go(rec);
    const QString nome = d->email.GetTrimString("RAGIONE");
    const qint64 punta = d->email.GetInteger("PUNTA");
    const QString cartella = Sessione_corrente().Area_comune_2;
    const QString indirizzo = d->email.GetTrimString("EMAILSEL"), oggetto = d->email.GetTrimString("OGGETTO");
    const QString messaggio = d->email.GetString("MESSAGGIO");
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nAgente ") + nome + QStringLiteral("\n\n");
    const QStringList tre{QStringLiteral("Riprova"), QStringLiteral("Passa all'agente successivo"),
                          QStringLiteral("Abbandona l'invio delle Email")};
    // The agent's part of the result.
    const SqlRowSet righe = Righe_agente(Righe_esecuzione(), gruppo);
    QString allegato;
    for (;;) {
        // The workbook in the format of the save dialog's filter.
        const QString base = QString::number(punta) + QStringLiteral(" - Fatturati Anni a confronto Clienti");
        allegato = QDir(cartella).filePath(
            pdf ? base + QStringLiteral(".PDF")
                : File_cartella_excel(base, Filtro_export_excel(Sessione_corrente().Cartella_programma) == 2));
        QFile::remove(allegato);
        const bool fatto = pdf ? Eseguelastampa(true, allegato, &righe) : Generaexcel(true, allegato, &righe);
        if (fatto)
            break;
        const int r = Messaggio_pulsanti(domanda + QStringLiteral("Errore nella creazione del documento da inviare.\n\n"
                                                                  "Cosa fare ?"),
                                         QStringLiteral(" Invio Email "), tre);
        if (r == 2)
            return false;
        if (r == 3) {
            abbandona = true;
            return false;
        }
    }
    // The letter's body, as Lettera.Htm of the local area.
    const QString corpo = QDir(cartella).filePath(QStringLiteral("Lettera.Htm"));
    Ditta().Refresh();
    Ditta().GoTop();
    const QString html = QStringLiteral("<HTML><BODY><P>") + Testo_html(messaggio) +
                         QStringLiteral("</P><P>Cordiali Saluti</P><P>") +
                         Testo_html(Ditta().GetTrimString("DI_RAGIONE")) + QStringLiteral("</P></BODY></HTML>");
    for (;;) {
        QFile f(corpo);
        if (f.open(QIODevice::WriteOnly) && f.write(html.toLatin1()) >= 0)
            break;
        const int r = Messaggio_pulsanti(
            domanda + QStringLiteral("Errore nella creazione del Testo Email da inviare.\n\nCosa fare ?"),
            QStringLiteral(" Invio Email "), tre);
        if (r == 2 || r == 3) {
            QFile::remove(allegato);
            abbandona = r == 3;
            return false;
        }
    }
    // The body and its pictures, read back from the file.
    int n_immagini = 0;
    QStringList immagini;
    const bool esiste = QFile::exists(corpo);
    if (!esiste)
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Il File generato per il corpo del messaggio in Html è inesistente."));
    if (!esiste || !Controllo_corpo_html(corpo, Ultimo_corpo, n_immagini, immagini, Barra(), QStringLiteral("cid:"))) {
        QFile::remove(corpo);
        QFile::remove(allegato);
        abbandona = Messaggio_pulsanti(domanda + QStringLiteral("Errore nell'elaborazione e verifica dell'email.\n\n"
                                                                "Cosa fare ?"),
                                       QStringLiteral(" Invio Email "), {tre[1], tre[2]}) == 2;
        return false;
    }
    const Impostazioni_posta account = Leggi_impostazioni_posta(false);
    net::Messaggio_posta m;
    m.mittente = account.Email;
    m.nome_mittente = account.Nome;
    m.destinatari = {indirizzo};
    m.ricevuta = CB_CONFERMA->currentIndex() == 1 ? account.Email : QString();
    m.oggetto = oggetto;
    m.testo = QStringLiteral(" ");
    m.html = Ultimo_corpo;
    m.immagini = immagini;
    m.allegati = {allegato};
    bool inviata = false;
    // The mail program's account with "Tipo invio" 1: the message shown
    // there for the user to send.
    if (!account.Sessione.trimmed().isEmpty() && account.Tipo_invio == 1)
        inviata = ui::desktop().composeMail(indirizzo, oggetto, m.html, m.allegati);
    for (; !inviata;) {
        Invio_posta invio;
        // The transfer on the bar; Esc during it, confirmed, ends the sending.
        Operazione_lunga trasferimento(Barra(), QStringLiteral(" Email "), false);
        trasferimento.domanda(QStringLiteral("Invio Email. Si vuole abbandonare ?"));
        bool fermato = false;
        invio.abbandona = [&trasferimento, &fermato] { return fermato = fermato || trasferimento.abbandonato(); };
        invio.avanzamento = [&trasferimento](long long inviati, long long totale) {
            trasferimento.progresso(int(std::min<long long>(inviati, INT_MAX)),
                                    int(std::min<long long>(std::max<long long>(totale, 1), INT_MAX)));
        };
        QString errore;
        const net::SmtpResult esito = Invia_posta(account, m, invio, errore);
        inviata = esito == net::SmtpResult::Ok;
        trasferimento.progresso(0, 1);
        if (inviata)
            break;
        if (fermato || esito == net::SmtpResult::Interrupted) {
            abbandona = true;
            break;
        }
        if (!errore.isEmpty())
            Mostra_messaggio(QStringLiteral("Errore : ") + errore);
        const int r = Messaggio_pulsanti(domanda + QStringLiteral("Errore nell'invio dell'email.\n\nCosa fare ?"),
                                         QStringLiteral(" Invio Email "), tre);
        if (r == 2)
            break;
        if (r == 3) {
            abbandona = true;
            break;
        }
    }
    QFile::remove(corpo);
    QFile::remove(allegato);
    if (inviata) {
        d->email.Go(rec);
        d->email.ReplaceLogical("SELEZIONA", false);
        d->email.ReplaceLogical("INVIATA", true);
        d->email.Commit();
    }
    return inviata;
}

void TFM_SSFATANNIAGECLI::TB_INVIOClick()
{
    if (!m_lista_email)
        return;
    Mostra_comando(TB_INVIO, false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    bool accetta_vuoti = false, ok = true, scelti = false;
    {
        Operazione_lunga verifica(Barra(), QStringLiteral(" Posta "));
        verifica.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        for (d->email.GoTop(); ok && !d->email.Eof(); d->email.Skip(1)) {
            if (verifica.abbandonato()) {
                ok = false;
                break;
            }
            if (!d->email.GetLogical("SELEZIONA"))
                continue;
            scelti = true;
            const QString p = Prefisso_agente(d->email.GetTrimString("RAGIONE"), int(d->email.GetInteger("CODICE")));
            if (!Controllo_email(d->email.GetTrimString("EMAILSEL"))) {
                Mostra_messaggio(p + QStringLiteral("Email non specificata o errata. Impossibile proseguire."));
                ok = false;
            } else if (d->email.GetTrimString("OGGETTO").isEmpty()) {
                Mostra_messaggio(p + QStringLiteral("Oggetto non specificato. Impossibile proseguire."));
                ok = false;
            } else if (d->email.GetString("MESSAGGIO").trimmed().isEmpty() && !accetta_vuoti) {
                accetta_vuoti =
                    Messaggio_pulsanti(p + QStringLiteral("Corpo del Messaggio non specificato. Cosa fare ?"),
                                       QStringLiteral(" Posta "),
                                       {QStringLiteral("Accetta comunque tutti"), QStringLiteral("Abbandona")}) == 1;
                ok = accetta_vuoti;
            }
        }
    }
    auto fine = [this] {
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        DBG_AGE->reload();
        Mostra_comando(TB_INVIO, true);
        DBG_AGE->goToRow(0, DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")));
        DBG_AGE->setFocus();
        Stato_riga();
    };
    if (ok && !scelti)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agenti non selezionati. Impossibile proseguire."));
    if (!ok || !scelti) {
        fine();
        return;
    }
    const int tipo = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di file da allegare al messaggio da inviare."),
        QStringLiteral(" Posta "), {QStringLiteral("PDF"), QStringLiteral("EXCEL"), QStringLiteral("Abbandona")});
    if (tipo == 3) {
        fine();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Invio Email in corso. Attendere ..."));
    std::vector<std::pair<uint32_t, QString>> da_inviare;
    QStringList gruppi;
    {
        // Each ticked agent's group in the result.
        SqlRowSet &righe = Righe_esecuzione();
        for (bool r = righe.first(); r && !righe.eof(); r = righe.next())
            if (!gruppi.contains(righe.getString("GR1")))
                gruppi << righe.getString("GR1");
        righe.first();
    }
    for (d->email.GoTop(); !d->email.Eof(); d->email.Skip(1)) {
        if (!d->email.GetLogical("SELEZIONA"))
            continue;
        const int codice = int(d->email.GetInteger("CODICE"));
        for (const QString &g : gruppi)
            if (g.mid(g.lastIndexOf(QStringLiteral(" / ")) + 3).trimmed().toInt() == codice)
                da_inviare.emplace_back(d->email.RecNo(), g);
    }
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Posta "));
        op.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        bool abbandona = false;
        for (const auto &[rec, gruppo] : da_inviare) {
            if (abbandona || op.abbandonato())
                break;
            d->email.Go(rec);
            SB_INFO->setPanelText(1, QStringLiteral(" ") + d->email.GetTrimString("RAGIONE") + QStringLiteral("  ") +
                                         QString::number(d->email.GetInteger("CODICE")));
            Invia_agente(gruppo, rec, tipo == 1, abbandona);
        }
    }
    Righe_esecuzione().first();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Mostra_messaggio(QStringLiteral("Invio Email Terminato."));
    fine();
}

} // namespace vorn
