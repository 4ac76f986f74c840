// The record editor of the archive browser.
#include "admin/gestar_scheda.h"

#include "admin/ganci_amministrazione.h"
#include "admin/u_gestar.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/codepage.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

namespace {

constexpr int kAltezzaRiga = 27;

QFont carattere(const char *famiglia)
{
    QFont f{QString::fromLatin1(famiglia)};
    f.setPointSize(12);
    return f;
}

} // namespace

int Gestar_scheda::indice(const QWidget *controllo) const
{
    if (!controllo)
        return -1;
    for (size_t i = 0; i < campi.size(); ++i)
        if (campi[i].controllo == controllo)
            return int(i);
    return -1;
}

int Larghezza_controllo_scheda(char tipo, int larghezza_campo, int larghezza_etichette)
{
    int w = 100;
    if (tipo == 'C')
        w = larghezza_campo * 20;
    else if (tipo == 'N')
        w = larghezza_campo * 13;
    else if (tipo != 'D')
        return 0;
    if (w + larghezza_etichette + 18 > 560)
        w = 530 - (larghezza_etichette + 18);
    return w;
}

void TFM_GESTAR::Libera_scheda()
{
    m_scheda.reset();
    delete SB_EDIT;
    SB_EDIT = nullptr;
}

void TFM_GESTAR::Apri_scheda()
{
    Libera_scheda();
    m_scheda = std::make_unique<Gestar_scheda>();
    try {
        if (TABELLA.RecCount() == 0) {
            TABELLA.AppendBlank();
            TABELLA.Commit();
            TABELLA.Unlock(0);
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
    }
    TABELLA.GoTop();
    m_scheda->bloccato = !TABELLA.Eof() && TABELLA.Rlock(TABELLA.RecNo());

    // The scroll box and the labels first, so that the widest label is known.
    QWidget *spazio = dxTS_ACHO->findChild<QWidget *>(QStringLiteral("PN_SCHEDA"));
    SB_EDIT = new QScrollArea(spazio);
    SB_EDIT->setObjectName(QStringLiteral("SB_EDIT"));
    SB_EDIT->setFocusPolicy(Qt::NoFocus);
    SB_EDIT->setFrameShape(QFrame::NoFrame);
    SB_EDIT->setBackgroundRole(QPalette::Window);
    spazio->layout()->addWidget(SB_EDIT);
    auto *contenuto = new QWidget;
    contenuto->setObjectName(QStringLiteral("SB_EDIT_CONTENUTO"));
    contenuto->setBackgroundRole(QPalette::Window);

    const QFont calibri = carattere("Calibri");
    int L = 0;
    for (int n = 1; n <= TABELLA.FieldCount(); ++n) {
        Campo_scheda c;
        c.nome = TABELLA.FieldName(n).trimmed();
        c.tipo = TABELLA.FieldType(n);
        c.larghezza = TABELLA.FieldWidth(n);
        c.decimali = TABELLA.FieldDecimals(n);
        const std::string desc = "DESC" + std::to_string(n);
        c.etichetta = new QLabel(TAB1.FieldNum(desc) ? TAB1.GetTrimString(desc) : QString(), contenuto);
        c.etichetta->setObjectName(QStringLiteral("LB_") + c.nome);
        c.etichetta->setFont(calibri);
        c.etichetta->adjustSize();
        c.etichetta->move(8, (n - 1) * kAltezzaRiga + 2);
        L = std::max(L, c.etichetta->width());
        m_scheda->campi.push_back(c);
    }
    for (size_t i = 0; i < m_scheda->campi.size(); ++i) {
        Campo_scheda &c = m_scheda->campi[i];
        QLineEdit *e = nullptr;
        switch (c.tipo) {
        case 'C':
            e = new QLineEdit(contenuto);
            e->setObjectName(QStringLiteral("ED_") + c.nome);
            e->setMaxLength(c.larghezza);
            break;
        case 'N': {
            auto *a = new ui::AlignEdit(contenuto, QStringLiteral("AE_") + c.nome);
            a->setMaxLength(c.larghezza);
            a->setNumDec(c.decimali);
            a->setTextass(false);
            e = a;
            break;
        }
        case 'D': {
            auto *d = new ui::DateEdit(contenuto, QStringLiteral("ME_") + c.nome);
            d->setCalendarTitle(QStringLiteral("Seleziona la data"));
            e = d;
            break;
        }
        default:
            break;
        }
        if (!e)
            continue;
        e->setFont(calibri);
        e->setFrame(false);
        e->move(L + 18, int(i) * kAltezzaRiga + 2);
        e->resize(Larghezza_controllo_scheda(c.tipo, c.larghezza, L), kAltezzaRiga - 4);
        c.controllo = e;
        if (!m_scheda->Primo_controllo)
            m_scheda->Primo_controllo = e;
        m_scheda->Ultimo_controllo = e;
    }
    QWidget *precedente = nullptr;
    for (const Campo_scheda &c : m_scheda->campi)
        if (c.controllo) {
            if (precedente)
                QWidget::setTabOrder(precedente, c.controllo);
            precedente = c.controllo;
        }
    contenuto->resize(std::max(560, L + 18 + 530), int(m_scheda->campi.size()) * kAltezzaRiga + 4);
    SB_EDIT->setWidget(contenuto);
    Carica_scheda();

    Mostra_pagina(dxTS_ACHO);
    TB_CONFERMA->setVisible(m_scheda->bloccato);
    TB_UNDO->setVisible(m_scheda->bloccato);
    PN_LOCK_ACHO->setText(m_scheda->bloccato ? QStringLiteral("Disponibile") : QStringLiteral("Bloccato"));
    PN_NC_ACHO->clear();
    PN_FILE_ACHO->setText(QStringLiteral("tabella  -  ") + Descrizione_tabella.toUpper() + QStringLiteral("  (") +
                          TAB1.GetTrimString("NOME") + QStringLiteral(")"));
    keys().attach();
    if (m_scheda->Primo_controllo)
        m_scheda->Primo_controllo->setFocus();
}

void TFM_GESTAR::Carica_scheda()
{
    if (!m_scheda || !TABELLA.IsOpen())
        return;
    keys().setSuspended(true);
    if (TABELLA.RecNo() != 1)
        TABELLA.Go(1);
    else
        TABELLA.Refresh();
    for (const Campo_scheda &c : m_scheda->campi) {
        const std::string f = toOem(c.nome);
        if (auto *a = dynamic_cast<ui::AlignEdit *>(c.controllo)) {
            if (c.decimali > 0) {
                // The number as it is, with the decimal comma: 12,5 and 0.
                const QString testo = Decimale_o_vuoto(TABELLA.GetDouble(f));
                a->setText(testo.isEmpty() ? QStringLiteral("0") : testo);
            } else if (c.larghezza <= 4)
                a->setValue(TABELLA.GetInteger(f));
            else
                a->setValue(TABELLA.GetLong(f));
        } else if (auto *d = dynamic_cast<ui::DateEdit *>(c.controllo)) {
            d->setDateText(TABELLA.GetDateString(f));
        } else if (auto *e = qobject_cast<QLineEdit *>(c.controllo)) {
            e->setText(TABELLA.GetTrimString(f));
        }
    }
    keys().setSuspended(false);
}

QWidget *TFM_GESTAR::Controllo_campo(const QString &nome) const
{
    if (!m_scheda)
        return nullptr;
    for (const Campo_scheda &c : m_scheda->campi)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c.controllo;
    return nullptr;
}

void TFM_GESTAR::TB_UNDOClick()
{
    Carica_scheda();
}

void TFM_GESTAR::TB_CONFERMAClick()
{
    if (!m_scheda || !TABELLA.IsOpen())
        return;
    if (!Diritti_amministratore &&
        !Richiesta_password_amministratore(
            {}, QStringLiteral("ATTENZIONE !\n\nPer confermare i dati bisogna inputare la password."),
            PSW_AMMINISTRATORE, {}))
        return;
    try {
        TABELLA.GoTop();
        for (const Campo_scheda &c : m_scheda->campi) {
            auto *e = qobject_cast<QLineEdit *>(c.controllo);
            if (!e)
                continue;
            const std::string f = toOem(c.nome);
            auto *d = dynamic_cast<ui::DateEdit *>(e);
            const QString testo = d ? d->dateText() : e->text();
            switch (c.tipo) {
            case 'C':
                TABELLA.Replace(f, R_CHAR, testo);
                break;
            case 'N':
                if (c.decimali > 0)
                    TABELLA.Replace(f, R_DOUBLE, Stringa_in_numero(testo));
                else
                    TABELLA.Replace(f, c.larghezza <= 4 ? R_INTEGER : R_LONG, double(Stringa_in_intero(testo)));
                break;
            case 'D':
                if (Controllo_data(testo, false, true))
                    TABELLA.Replace(f, R_DATESTR, testo);
                else
                    TABELLA.ReplaceDate(f, QDate());
                break;
            default:
                break;
            }
        }
        TABELLA.Commit();
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return;
    }
    if (TABELLA.TableName().compare(QLatin1String("DITTA.DBF"), Qt::CaseInsensitive) == 0)
        Aggiorna_dati_ditta();
    TB_AC_EXITClick();
}

void TFM_GESTAR::Aggiorna_dati_ditta()
{
    if (const auto &ditta_salvata = Ganci_admin().ditta_salvata)
        ditta_salvata(TABELLA);
}

void TFM_GESTAR::TB_AC_EXITClick()
{
    Stato(QString());
    Pagina_sql_attiva = false;
    AdsConnection.setShowDeleted(false);
    Chiudi_tabella();
    Libera_scheda();
    Torna_alla_lista();
}

void TFM_GESTAR::Scheda_entrata(QWidget *w)
{
    const int i = m_scheda ? m_scheda->indice(w) : -1;
    if (i < 0)
        return;
    Colora_campo(w, false);
    if (auto *a = dynamic_cast<ui::AlignEdit *>(w)) {
        a->setColorOnNoFocus(QColor(ui::kColorWindow));
        a->setFont(carattere("Arial"));
    }
    PN_NC_ACHO->setText(QString::number(i + 1) + QStringLiteral(" di ") + QString::number(TABELLA.FieldCount()));
}

void TFM_GESTAR::Scheda_uscita(QWidget *w)
{
    if (!m_scheda || m_scheda->indice(w) < 0)
        return;
    Colora_campo(w, true);
    if (auto *a = dynamic_cast<ui::AlignEdit *>(w))
        a->setFont(carattere("Calibri"));
    if (auto *d = dynamic_cast<ui::DateEdit *>(w)) {
        d->setDateText(Completa_data(d->dateText()));
        if (!Controllo_data(d->dateText(), false, false)) {
            d->setDateText(ui::DateEdit::kEmpty);
            QPointer<QWidget> campo(d);
            QTimer::singleShot(0, this, [campo] {
                if (campo)
                    campo->setFocus();
            });
        }
    }
}

bool TFM_GESTAR::Scheda_tasto(QWidget *w, QKeyEvent *e)
{
    if (!m_scheda || m_scheda->indice(w) < 0)
        return false;
    const int k = e->key();
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    if (k == Qt::Key_F10 || k == Qt::Key_F4)
        return true;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (!(enter || k == Qt::Key_Tab) || (mod != Qt::NoModifier && mod != Qt::ShiftModifier))
        return false;
    const bool indietro = enter && mod == Qt::ShiftModifier;
    if (k == Qt::Key_Tab && mod != Qt::NoModifier)
        return false;
    // Next (previous) control in field order, wrapping at the ends.
    const auto &campi = m_scheda->campi;
    const int n = int(campi.size());
    int i = m_scheda->indice(w);
    for (int passi = 0; passi < n; ++passi) {
        i = indietro ? (i - 1 + n) % n : (i + 1) % n;
        if (campi[size_t(i)].controllo) {
            campi[size_t(i)].controllo->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

} // namespace vorn
