#include "app/u_newcop.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_NEWCOP *FM_NEWCOP = nullptr;
TFM_COPDIT *FM_COPDIT = nullptr;

namespace {
const QString kVuota = QStringLiteral("  .  .    ");

QDate dataDa(const QString &t)
{
    return QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}
QString testo(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : kVuota;
}
QString fine(const QString &inizio)
{
    return testo(dataDa(inizio).addYears(1).addDays(-1));
}
// The files lying directly in da, one by one; false when one cannot be
// copied or the user leaves with Esc.
bool copiaFile(const QString &da, const QString &a, ui::LongOperation &op)
{
    const QDir d(da);
    for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (op.step())
            return false;
        if (!QFile::copy(f.absoluteFilePath(), QDir(a).filePath(f.fileName())))
            return false;
    }
    return !op.step();
}
QString senzaPrefisso(const QString &t, const QString &prefisso)
{
    const QString p = prefisso + QDir::separator();
    return t.startsWith(p) ? t.mid(p.size()) : t;
}
} // namespace

bool Nome_cartella_valido(const QString &nome)
{
    QString n = nome;
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    if (n.isEmpty())
        return false;
    static const QString ammessi = QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM-_.");
    for (QChar c : n)
        if (!ammessi.contains(c))
            return false;
    return true;
}

TFM_NEWCOP::TFM_NEWCOP(QWidget *owner, bool struttura)
    : ui::FunctionForm(owner, struttura ? QStringLiteral("FM_COPDIT") : QStringLiteral("FM_NEWCOP")),
      m_struttura(struttura)
{
    setWindowTitle(struttura ? QStringLiteral(" Creazione struttura Ditta")
                             : QStringLiteral(" Creazione nuova area di lavoro"));
    auto *l = new QVBoxLayout(this);
    auto *tb = new QWidget(this);
    auto *tbl = new QHBoxLayout(tb);
    tbl->setContentsMargins(0, 0, 0, 0);
    tb->setObjectName(QStringLiteral("TB_TASTI"));
    auto *esci = new ui::ToolButton(QStringLiteral(" Uscita"), tb, QStringLiteral("TB_EXIT"));
    auto *conf = new ui::ToolButton(QStringLiteral(" Conferma"), tb, QStringLiteral("TB_CONF"));
    conf->setToolTip(struttura ? QStringLiteral("Conferma creazione Struttura Ditta")
                               : QStringLiteral("Conferma creazione Nuova Area"));
    tbl->addWidget(esci);
    tbl->addWidget(conf);
    tbl->addStretch();
    l->addWidget(tb);
    auto *g = new QGridLayout;
    int r = 0;
    auto riga = [&](const QString &etichetta, QWidget *w) {
        g->addWidget(new QLabel(etichetta, this), r, 0);
        g->addWidget(w, r++, 1);
    };
    LB_AREAPRI = new QLabel(this);
    LB_AREAPRI->setObjectName(QStringLiteral("LB_AREAPRI"));
    LB_AREACOM = new QLabel(this);
    LB_AREACOM->setObjectName(QStringLiteral("LB_AREACOM"));
    LB_AREA = new QLabel(this);
    LB_AREA->setObjectName(QStringLiteral("LB_AREA"));
    riga(QStringLiteral("Area dati principale"), LB_AREAPRI);
    riga(QStringLiteral("Area dati comuni DITTA"), LB_AREACOM);
    riga(QStringLiteral("Area corrente"), LB_AREA);
    ED_NEWDIR = new ui::CodeEdit(this, QStringLiteral("ED_NEWDIR"), 40);
    riga(struttura ? QStringLiteral("Nuova Area dati Comuni") : QStringLiteral("Nuova area di lavoro"), ED_NEWDIR);
    if (struttura) {
        ED_NEWAREA = new ui::CodeEdit(this, QStringLiteral("ED_NEWAREA"), 40);
        riga(QStringLiteral("Nuova area di lavoro"), ED_NEWAREA);
    }
    ED_DI_RAGIONE = new QLineEdit(this);
    ED_DI_RAGIONE->setObjectName(QStringLiteral("ED_DI_RAGIONE"));
    ED_DI_RAGIONE->setMaxLength(70);
    riga(QStringLiteral("Denominazione Ditta"), ED_DI_RAGIONE);
    AE_DI_ANNOLAV = new ui::AlignEdit(this, QStringLiteral("AE_DI_ANNOLAV"));
    AE_DI_ANNOLAV->setMaxLength(4);
    riga(QStringLiteral("Anno di lavoro"), AE_DI_ANNOLAV);
    ME_DI_DATAILA = new ui::DateEdit(this, QStringLiteral("ME_DI_DATAILA"));
    riga(QStringLiteral("Data inizio esercizio"), ME_DI_DATAILA);
    ME_DI_DATAFLA = new ui::DateEdit(this, QStringLiteral("ME_DI_DATAFLA"));
    riga(QStringLiteral("Data fine esercizio"), ME_DI_DATAFLA);
    l->addLayout(g);
    SB_NEWCOP = new ui::StatusBar(this, struttura ? QStringLiteral("SB_COPDIT") : QStringLiteral("SB_NEWCOP"));
    l->addWidget(SB_NEWCOP);
    connect(esci, &QToolButton::clicked, this, &QWidget::close);
    connect(conf, &QToolButton::clicked, this, [this] { Conferma(); });
    resize(560, 300);
}

namespace {
// DI_RAGIONE of the current area's company record, read afresh.
bool Ragione_ditta_corrente(QString &ragione)
{
    Tabella ditta(QStringLiteral("DITTA"));
    if (!Apri_file_tabella(ditta, false, QStringLiteral("DITTA.DBF"), {}, Sessione_corrente().Area_1, true))
        return false;
    ditta.GoTop();
    ragione = ditta.Eof() ? QString() : ditta.GetTrimString("DI_RAGIONE");
    ditta.Close();
    return true;
}
} // namespace

bool TFM_NEWCOP::formShow()
{
    QString ragione;
    if (!Ragione_ditta_corrente(ragione))
        return false;
    Azzera_variabili();
    return true;
}

void TFM_NEWCOP::Azzera_variabili()
{
    SB_NEWCOP->setSimpleText({});
    QApplication::restoreOverrideCursor();
    findChild<QWidget *>(QStringLiteral("TB_TASTI"))->setEnabled(true);
    QString ragione;
    Ragione_ditta_corrente(ragione);
    ED_DI_RAGIONE->setText(ragione);
    AE_DI_ANNOLAV->clear();
    ME_DI_DATAILA->setText(kVuota);
    ME_DI_DATAFLA->setText(kVuota);
    m_anno = 0;
    m_inizio = m_fine = kVuota;
    LB_AREAPRI->setText(Sessione_corrente().Area_dati);
    const bool unLivello =
        Sessione_corrente().Area_1.trimmed().toUpper() == Sessione_corrente().Area_2.trimmed().toUpper();
    if (m_struttura && unLivello) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDitta a un livello. Impossibile creare una nuova struttura.\n"
                                        "Utilizzare il programma di \"Creazione nuova area di lavoro\"\n"
                                        "per effettuare l'operazione"));
        findChild<QToolButton *>(QStringLiteral("TB_CONF"))->hide();
        return;
    }
    LB_AREACOM->setText(unLivello ? QString()
                                  : senzaPrefisso(Sessione_corrente().Area_2, Sessione_corrente().Area_dati));
    LB_AREA->setText(unLivello ? senzaPrefisso(Sessione_corrente().Area_1, Sessione_corrente().Area_dati)
                               : senzaPrefisso(Sessione_corrente().Area_1, Sessione_corrente().Area_2));
    ED_NEWDIR->clear();
    if (ED_NEWAREA)
        ED_NEWAREA->clear();
    ED_NEWDIR->setFocus();
}

void TFM_NEWCOP::Exit_campo(QWidget *w)
{
    if (w == ME_DI_DATAILA || w == ME_DI_DATAFLA) {
        auto *e = static_cast<ui::DateEdit *>(w);
        e->setDateText(Completa_data(e->dateText()));
        if (!Controllo_data(e->dateText(), true, false))
            e->setDateText(kVuota);
    }
    if (w == AE_DI_ANNOLAV) {
        const int n = Stringa_in_intero(AE_DI_ANNOLAV->text());
        if (n == m_anno)
            return;
        if (n < 2002 || n > 2030) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Anno di lavoro errato."));
            m_anno = 0;
            AE_DI_ANNOLAV->clear();
            ME_DI_DATAILA->setText(kVuota);
            ME_DI_DATAFLA->setText(kVuota);
            m_inizio = m_fine = kVuota;
            return;
        }
        m_anno = n;
        QDate d = dataDa(ME_DI_DATAILA->dateText());
        if (!d.isValid())
            d = QDate(n, 1, 1);
        d = QDate(n, d.month(), d.day());
        m_inizio = testo(d);
        m_fine = fine(m_inizio);
        ME_DI_DATAILA->setText(m_inizio);
        ME_DI_DATAFLA->setText(m_fine);
    } else if (w == ME_DI_DATAILA) {
        if (m_anno == 0) {
            ME_DI_DATAILA->setText(kVuota);
            ME_DI_DATAFLA->setText(kVuota);
            m_inizio = m_fine = kVuota;
            return;
        }
        if (ME_DI_DATAILA->dateText() == m_inizio)
            return;
        QString t = ME_DI_DATAILA->dateText();
        if (!dataDa(t).isValid())
            t = QStringLiteral("01.01.") + QString::number(m_anno);
        // The year as typed in the field: an emptied date reads as year 0.
        const int a = Stringa_in_intero(ME_DI_DATAILA->dateText().mid(6, 4));
        if (a != m_anno) {
            Mostra_messaggio(a < m_anno ? QStringLiteral("ATTENZIONE ! Data inizio anno inferiore all'anno di lavoro. "
                                                         "Data ripristinata")
                                        : QStringLiteral("ATTENZIONE ! Data inizio anno superiore all'anno di lavoro. "
                                                         "Data ripristinata"));
            t = QStringLiteral("01.01.") + QString::number(m_anno);
        }
        m_inizio = t;
        m_fine = fine(t);
        ME_DI_DATAILA->setText(m_inizio);
        ME_DI_DATAFLA->setText(m_fine);
    } else if (w == ME_DI_DATAFLA) {
        const QDate f = dataDa(ME_DI_DATAFLA->dateText()), i = dataDa(ME_DI_DATAILA->dateText());
        if (m_anno == 0 || !f.isValid() || !i.isValid()) {
            ME_DI_DATAILA->setText(kVuota);
            ME_DI_DATAFLA->setText(kVuota);
            m_inizio = m_fine = kVuota;
            return;
        }
        if (ME_DI_DATAFLA->dateText() == m_fine)
            return;
        const QDate limite = dataDa(m_inizio).addYears(1).addDays(-1);
        if (f > limite) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Data fine anno superiore di 1 anno rispetto alla data inizio anno."));
            ME_DI_DATAFLA->setText(m_fine);
        } else if (f > i) {
            m_fine = ME_DI_DATAFLA->dateText();
        } else {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data fine anno superiore alla data inizio anno."));
            ME_DI_DATAFLA->setText(m_fine);
        }
    }
}

bool TFM_NEWCOP::inputKeyDown(QWidget *, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        if (!m_struttura || !findChild<QToolButton *>(QStringLiteral("TB_CONF"))->isHidden())
            Conferma();
        return true;
    }
    return e->key() == Qt::Key_F4;
}

bool TFM_NEWCOP::Conferma()
{
    Sessione &s = Sessione_corrente();
    auto rifiuta = [](const QString &m, QWidget *w) {
        Mostra_messaggio(m);
        if (w)
            w->setFocus();
        return false;
    };
    const QString nome = ED_NEWDIR->text().trimmed().toUpper();
    const QString anno = ED_NEWAREA ? ED_NEWAREA->text().trimmed().toUpper() : nome;
    const QString errNome = QStringLiteral(
        "ATTENZIONE !\n\nNella specifica del nome dell'area di lavoro è possibile inserire solo\nnumeri, lettere o "
        "caratteri come '-._', mentre è impossibile lasciare\nspazi vuoti o utilizzare caratteri diversi.");
    if (s.Area_dati.trimmed().isEmpty())
        return rifiuta(
            QStringLiteral("ATTENZIONE ! Area dati principale inesistente. Impossibile generare aree di lavoro"),
            ED_NEWDIR);
    if (m_struttura && s.Area_2.trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Area dati comuni Ditta inesistente. Impossibile proseguire"),
                       ED_NEWDIR);
    if (s.Area_1.trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Area di lavoro inesistente. Impossibile proseguire"), ED_NEWDIR);
    if (m_struttura) {
        if (nome.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Specificare la nuova struttura Ditta"), ED_NEWDIR);
        if (anno.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Specificare la nuova area di lavoro"), ED_NEWAREA);
    }
    if (!QFileInfo::exists(QDir(s.Area_1).filePath(QStringLiteral("DITTA.DBF"))))
        return rifiuta(QStringLiteral("ATTENZIONE ! File Ditta in area di lavoro inesistente. Impossibile proseguire"),
                       ED_NEWDIR);
    if (!m_struttura && nome.isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Specificare la nuova area di lavoro"), ED_NEWDIR);
    if (!Nome_cartella_valido(ED_NEWDIR->text()) || ED_NEWDIR->text().startsWith(QLatin1Char(' ')))
        return rifiuta(m_struttura ? QString(errNome).replace(QStringLiteral("del nome dell'area di lavoro"),
                                                              QStringLiteral("del nome per la struttura ditta"))
                                   : errNome,
                       ED_NEWDIR);
    if (m_struttura && !Nome_cartella_valido(ED_NEWAREA->text()))
        return rifiuta(errNome, ED_NEWAREA);
    if (ED_DI_RAGIONE->text().trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Specificare la Denominazione della Ditta."), ED_DI_RAGIONE);
    const int a = Stringa_in_intero(AE_DI_ANNOLAV->text());
    if (a < 2002 || a > 2030 || a != m_anno)
        return rifiuta(QStringLiteral("ATTENZIONE ! Anno di lavoro errato."), AE_DI_ANNOLAV);
    if (ME_DI_DATAILA->dateText() != m_inizio || !dataDa(m_inizio).isValid())
        return rifiuta(QStringLiteral("ATTENZIONE ! Data inizio anno errata."), ME_DI_DATAILA);
    if (ME_DI_DATAFLA->dateText() != m_fine || !dataDa(m_fine).isValid())
        return rifiuta(QStringLiteral("ATTENZIONE ! Data fine anno errata."), ME_DI_DATAFLA);

    QString cartellaDitta, destinazione, relativa;
    if (m_struttura) {
        cartellaDitta = QDir(s.Area_dati).filePath(nome);
        destinazione = QDir(cartellaDitta).filePath(anno);
        relativa = (nome + QLatin1Char('\\') + anno).toLower();
    } else {
        const QString com = LB_AREACOM->text();
        destinazione =
            com.isEmpty() ? QDir(s.Area_dati).filePath(nome) : QDir(QDir(s.Area_dati).filePath(com)).filePath(nome);
        relativa = (com + QLatin1Char('\\') + nome).toLower();
    }
    const QString esistente = m_struttura ? cartellaDitta : destinazione;
    if (QFileInfo::exists(esistente))
        return rifiuta(QStringLiteral("ATTENZIONE ! Area ") + esistente +
                           QStringLiteral(" già esistente. Impossibile proseguire"),
                       ED_NEWDIR);
    const QString domanda =
        m_struttura ? QStringLiteral("ATTENZIONE !\n\nCREAZIONE NUOVA STRUTTURA\n\nArea struttura : ") + nome +
                          QStringLiteral("\nArea di lavoro : ") + anno + QStringLiteral("\n\nConfermi ?")
                    : QStringLiteral("ATTENZIONE !\n\nCREAZIONE NUOVA AREA\n\nArea di lavoro : ") + nome +
                          QStringLiteral("\n\nConfermi ?");
    if (Chiedi_conferma(domanda,
                        m_struttura ? QStringLiteral(" Creazione struttura Ditta ")
                                    : QStringLiteral(" Creazione nuova Area di Lavoro "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        ED_NEWDIR->setFocus();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    findChild<QWidget *>(QStringLiteral("TB_TASTI"))->setEnabled(false);
    ui::StatusBar *sb = SB_NEWCOP;
    sb->setSimpleText(m_struttura ? QStringLiteral(" Creazione aree in corso ...")
                                  : QStringLiteral(" Creazione area in corso ..."));
    bool riuscita = false, avvisato = false;
    if (m_struttura && !QDir().mkdir(cartellaDitta)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare la struttura\n\n") + cartellaDitta +
                         QStringLiteral("\n\nFine Lavoro."));
        avvisato = true;
    } else if (!QDir().mkdir(destinazione)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare l'area di lavoro\n\n") + destinazione +
                         QStringLiteral("\n\nFine Lavoro."));
        avvisato = true;
    } else {
        sb->setSimpleText(QStringLiteral(" Copia archivi in corso ..."));
        {
            ui::LongOperation copia(m_struttura ? QStringLiteral(" Creazione struttura Ditta ")
                                                : QStringLiteral(" Creazione nuova Area di Lavoro "),
                                    sb, false);
            riuscita = m_struttura
                           ? copiaFile(s.Area_2, cartellaDitta, copia) && copiaFile(s.Area_1, destinazione, copia)
                           : copiaFile(s.Area_1, destinazione, copia);
        }
        if (!riuscita) {
            sb->setSimpleText(QStringLiteral(" Annullamento operazione in corso ..."));
            QDir(m_struttura ? cartellaDitta : destinazione).removeRecursively();
        }
    }
    if (riuscita) {
        Tabella d(QStringLiteral("DITTA"));
        if (Apri_file_tabella(d, true, QStringLiteral("DITTA.DBF"), {}, destinazione, true)) {
            try {
                d.GoTop();
                d.ReplaceString("DI_RAGIONE", ED_DI_RAGIONE->text());
                d.ReplaceString("DI_DENOMIN", ED_DI_RAGIONE->text());
                d.ReplaceLong("DI_ANNOLAV", a);
                d.ReplaceDate("DI_DATAILA", dataDa(m_inizio));
                d.ReplaceDate("DI_DATAFLA", dataDa(m_fine));
                d.Commit();
            } catch (const TableError &e) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
            }
            d.Close();
        }
        sb->setSimpleText(QStringLiteral(" Riselezione aree in corso ..."));
        {
            QTreeWidget elenco;
            elenco.setColumnCount(5);
            Carica_elenco_ditte(&elenco);
        }
        // Year table of the company.
        const QString cartella = Cerca_file_percorso(QStringLiteral("AREEDIT.DBF"), destinazione);
        if (!cartella.isEmpty()) {
            Tabella ae(QStringLiteral("AREEDIT"));
            if (Apri_file_tabella(ae, true, QStringLiteral("AREEDIT.DBF"), {}, cartella, false)) {
                try {
                    if (m_struttura) {
                        ae.Zap();
                        ae.AppendBlank();
                        ae.ReplaceLong("ANNO", a);
                        ae.ReplaceString("AREA", relativa);
                    } else {
                        int trovati = 0;
                        uint32_t rec = 0;
                        for (ae.GoTop(); !ae.Eof(); ae.Skip(1))
                            if (ae.GetLong("ANNO") == a) {
                                ++trovati;
                                rec = ae.RecNo();
                            }
                        if (trovati == 0) {
                            ae.AppendBlank();
                            ae.ReplaceLong("ANNO", a);
                            ae.ReplaceString("AREA", relativa);
                        } else if (trovati == 1) {
                            ae.Go(rec);
                            ae.ReplaceString("AREA", relativa);
                        }
                    }
                    ae.Commit();
                } catch (const TableError &e) {
                    if (!e.is({TableError::Kind::Locked}))
                        Mostra_errore_tabella(e);
                }
                ae.Close();
            }
        }
    }
    sb->setSimpleText({});
    QApplication::restoreOverrideCursor();
    if (riuscita)
        Mostra_messaggio(m_struttura ? QStringLiteral("Fine creazione nuova struttura")
                                     : QStringLiteral("Fine creazione nuova area di lavoro"));
    else if (!avvisato)
        Mostra_messaggio(m_struttura ? QStringLiteral("Struttura non creata")
                                     : QStringLiteral("Area di lavoro non creata"));
    Azzera_variabili();
    return riuscita;
}

} // namespace vorn
