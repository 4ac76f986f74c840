#include "statistics/layout_analisi.h"

namespace vorn::layout_analisi {

using report::Align;
using report::Element;
using report::ElementKind;

Element Etichetta(const QString &nome, double x, double y, double w, double h, const QString &testo, double punti,
                  bool grassetto, Align a)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.text = testo;
    e.font.size = punti;
    e.font.bold = grassetto;
    e.align = a;
    return e;
}

Element Campo(const QString &nome, double x, double y, double w, const QString &pipeline, const QString &campo,
              const QString &formato, bool zero_vuoto, Align a)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = kRiga;
    e.pipeline = pipeline;
    e.field = campo;
    e.format = formato;
    e.blankWhenZero = zero_vuoto;
    e.font.size = kCorpo;
    e.align = a;
    return e;
}

double Margine_testo(const Colonna &c)
{
    return c.testo ? 1.5 : 0;
}

void Intestazioni(report::Band &b, const std::vector<Colonna> &colonne, double y, const QString &prefisso)
{
    double x = 0;
    for (const Colonna &c : colonne) {
        const Align a = c.testo ? Align::Left : Align::Right;
        const double m = Margine_testo(c);
        b.elements.push_back(Etichetta(prefisso + QStringLiteral("_T1_") + c.campo, x + m, y, c.larghezza - m, kRiga,
                                       c.titolo1, kCorpo, true, a));
        b.elements.push_back(Etichetta(prefisso + QStringLiteral("_T2_") + c.campo, x + m, y + kRiga, c.larghezza - m,
                                       kRiga, c.titolo2, kCorpo, true, a));
        x += c.larghezza;
    }
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), y + 2 * kRiga + 0.5, x));
}

void Righe(report::Band &b, const std::vector<Colonna> &colonne, const QString &pipeline, const QString &prefisso)
{
    double x = 0;
    for (const Colonna &c : colonne) {
        const double m = Margine_testo(c);
        b.elements.push_back(Campo(prefisso + QStringLiteral("_DB_") + c.campo, x + m, 0, c.larghezza - m, pipeline,
                                   c.campo, c.formato, !c.testo, c.testo ? Align::Left : Align::Right));
        x += c.larghezza;
    }
}

QString Margine(const QString &r, const QString &c, const QString &p, bool su_totale)
{
    const QString k = p.isEmpty() ? QStringLiteral("(%1)").arg(c) : QStringLiteral("(%1+%2)").arg(c, p);
    const QString costo = su_totale ? k : QStringLiteral("(%1)").arg(c);
    return QStringLiteral("IIF(%1>0 .AND. %3>0 .AND. %1<>%2, IIF(%1>%2, 100-%2/(%1)*100, -(100-(%1)/%2*100)), 0)")
        .arg(r, k, costo);
}

Element Linea(const QString &nome, double y, double w)
{
    Element l;
    l.kind = ElementKind::Line;
    l.name = nome;
    l.y = y;
    l.w = w;
    l.h = 0;
    return l;
}

} // namespace vorn::layout_analisi
