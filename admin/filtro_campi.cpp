#include "admin/filtro_campi.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace vorn {

std::vector<std::filesystem::path> Cartelle_dati()
{
    std::vector<std::filesystem::path> out;
    for (const QString *a :
         {&Sessione_corrente().Area_dati, &Sessione_corrente().Area_comune_1, &Sessione_corrente().Area_comune_2,
          &Sessione_corrente().Area_1, &Sessione_corrente().Area_2})
        if (!a->trimmed().isEmpty())
            out.emplace_back(a->trimmed().toStdString());
    return out;
}

std::vector<Colonna_griglia> Colonne_griglia(const ui::DataGrid &griglia, bool ordine_visibile)
{
    std::vector<Colonna_griglia> out;
    const ui::GridModel *m = griglia.gridModel();
    if (!m)
        return out;
    std::vector<int> ordine(m->columns().size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = int(i);
    if (ordine_visibile)
        std::stable_sort(ordine.begin(), ordine.end(), [&griglia](int a, int b) {
            return griglia.header()->visualIndex(a) < griglia.header()->visualIndex(b);
        });
    for (int i : ordine) {
        const ui::GridColumn &c = m->columns()[size_t(i)];
        out.push_back({c.field.trimmed(), c.caption});
    }
    return out;
}

std::vector<Colonna_griglia> Colonne_tabella(const Table &tabella)
{
    std::vector<Colonna_griglia> out;
    for (int i = 1; i <= tabella.FieldCount(); ++i)
        out.push_back({tabella.FieldName(i), tabella.FieldName(i)});
    return out;
}

std::vector<Campo_tabella> Campi_tabella(const std::vector<Colonna_griglia> &colonne, const Table &tabella)
{
    std::vector<Campo_tabella> out;
    for (const Colonna_griglia &c : colonne) {
        Campo_tabella f;
        f.nome = c.campo.trimmed();
        f.etichetta = c.didascalia.trimmed().isEmpty() ? f.nome : c.didascalia;
        const std::string nome = f.nome.toStdString();
        if (const int n = tabella.FieldNum(nome)) {
            f.tipo = tabella.FieldType(n);
            f.larghezza = tabella.FieldWidth(n);
            f.decimali = tabella.FieldDecimals(n);
        }
        out.push_back(f);
    }
    return out;
}

QVariant Valore_cella(const SqlValue &v, char tipo)
{
    switch (v.type) {
    case SqlValue::Null:
        return tipo == 'D' ? QVariant(QDate()) : QVariant();
    case SqlValue::Integer:
        return tipo == 'L' ? QVariant(v.i != 0) : QVariant(qlonglong(v.i));
    case SqlValue::Real:
        return v.r;
    case SqlValue::Text:
        if (tipo == 'D')
            return QDate::fromString(QString::fromStdString(v.s), Qt::ISODate);
        return QString::fromStdString(v.s);
    }
    return {};
}

void Riempi_liste_campi(const std::vector<Campo_tabella> &campi, QListWidget *etichette, QListWidget *nomi)
{
    etichette->clear();
    nomi->clear();
    for (const Campo_tabella &c : campi) {
        etichette->addItem(c.etichetta);
        nomi->addItem(c.nome);
    }
}

QLabel *Intestazione(const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QListWidget *Lista_scelta(QWidget *parent, const QString &nome, bool suggerimento)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(nome);
    if (suggerimento)
        l->setToolTip(QStringLiteral("Doppio click per aggiungere"));
    return l;
}

Editori_valore::Editori_valore(QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    AE_DATOINT = new ui::AlignEdit(this, QStringLiteral("AE_DATOINT"));
    AE_DATOINT->setTextass(false);
    AE_DATOVAL = new ui::AlignEdit(this, QStringLiteral("AE_DATOVAL"));
    AE_DATOVAL->setTextass(false);
    ED_DATO = new QLineEdit(this);
    ED_DATO->setObjectName(QStringLiteral("ED_DATO"));
    ME_DATO = new ui::DateEdit(this, QStringLiteral("ME_DATO"));
    ME_DATO->setCalendarTitle(QStringLiteral("Selezionare la data"));
    for (QWidget *w : {static_cast<QWidget *>(AE_DATOINT), static_cast<QWidget *>(AE_DATOVAL),
                       static_cast<QWidget *>(ED_DATO), static_cast<QWidget *>(ME_DATO)})
        h->addWidget(w);
    Nascondi();
}

void Editori_valore::Nascondi()
{
    AE_DATOINT->clear();
    AE_DATOVAL->clear();
    ED_DATO->clear();
    ME_DATO->setDateText(ui::DateEdit::kEmpty);
    AE_DATOINT->hide();
    AE_DATOVAL->hide();
    ED_DATO->hide();
    ME_DATO->hide();
}

QWidget *Editori_valore::Mostra(const Campo_tabella &campo)
{
    Nascondi();
    switch (campo.tipo) {
    case 'N':
        if (campo.decimali == 0) {
            AE_DATOINT->setMaxLength(std::max(1, campo.larghezza));
            AE_DATOINT->setNumDec(0);
            AE_DATOINT->show();
            return AE_DATOINT;
        }
        AE_DATOVAL->setMaxLength(std::max(1, campo.larghezza));
        AE_DATOVAL->setNumDec(campo.decimali);
        AE_DATOVAL->show();
        return AE_DATOVAL;
    case 'C':
        ED_DATO->setMaxLength(std::max(1, campo.larghezza));
        ED_DATO->show();
        return ED_DATO;
    case 'D':
        ME_DATO->show();
        return ME_DATO;
    default:
        return nullptr;
    }
}

QWidget *Editori_valore::Visibile() const
{
    for (QWidget *w : {static_cast<QWidget *>(AE_DATOINT), static_cast<QWidget *>(AE_DATOVAL),
                       static_cast<QWidget *>(ED_DATO), static_cast<QWidget *>(ME_DATO)})
        if (!w->isHidden())
            return w;
    return nullptr;
}

bool Editori_valore::Editore(const QWidget *w) const
{
    return w && (w == AE_DATOINT || w == AE_DATOVAL || w == ED_DATO || w == ME_DATO);
}

QString Editori_valore::Testo_intero() const
{
    return QString::number(Stringa_in_intero(AE_DATOINT->text().trimmed()));
}

QString Editori_valore::Testo_decimale() const
{
    return Arrotonda_testo(AE_DATOVAL->numDec(), Stringa_in_numero(AE_DATOVAL->text().trimmed()))
        .trimmed()
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

void Editori_valore::Uscita_data()
{
    if (ME_DATO->isEmptyDate())
        return;
    const QString testo = Completa_data(ME_DATO->dateText());
    ME_DATO->setDateText(testo.isEmpty() ? ui::DateEdit::kEmpty : testo);
    if (!Controllo_data(testo, true, false)) {
        ME_DATO->setDateText(ui::DateEdit::kEmpty);
        ME_DATO->setFocus(Qt::OtherFocusReason);
    }
}

void Dialogo_campi::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

void Dialogo_campi::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    if (Editori && w == Editori->ME_DATO)
        Editori->Uscita_data();
}

bool Dialogo_campi::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const int k = e->key();
    const bool invio = (k == Qt::Key_Return || k == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier;
    if (Editori && Editori->Editore(w)) {
        if (k == Qt::Key_F10 || k == Qt::Key_F4)
            return true;
        if (invio)
            Aggiungi_valore();
        return invio;
    }
    return invio && Scegli(w);
}

} // namespace vorn
