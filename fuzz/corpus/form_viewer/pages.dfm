object PagesSeed: TForm
  Width = 320
  Height = 240
  object Pages: TPageControl
    Left = 4
    Top = 4
    Width = 150
    Height = 90
    ActivePage = Sheet3
    MultiLine = True
    TabHeight = 99999
    TabWidth = -5
    object Sheet1: TTabSheet
      Caption = '&Een && twee'
      PageIndex = 7
    end
    object Sheet2: TTabSheet
      Caption = ''
      ImageIndex = 3
      PageIndex = -3
      TabVisible = False
    end
    object Sheet3: TTabSheet
      Caption = 'Drie'
      Highlighted = True
      object Inner: TPageControl
        Width = 3
        Height = 2
        Style = tsFlatButtons
        TabPosition = tpBottom
        object Sheet4: TTabSheet
          Caption = 'Vier'
        end
      end
    end
  end
  object Scroller: TPageControl
    Top = 100
    Width = 60
    Height = 40
    Style = tsButtons
    object Sheet5: TTabSheet
      Caption = 'Vijf vijf vijf'
    end
    object Sheet6: TTabSheet
      Caption = 'Zes zes zes'
    end
  end
  object Bar: TStatusBar
    Top = 200
    Width = 320
    Height = 19
    Panels = <
      item
        Text = 'Klaar'
        Width = -40
      end
      item
        Alignment = taRightJustify
        Bevel = pbRaised
        Width = 2147483647
      end
      item
        Bevel = pbNone
        Style = psOwnerDraw
      end
      item
      end>
    SimpleText = 'Bezig'
    SizeGrip = False
    UseSystemFont = False
  end
  object Simple: TStatusBar
    Align = alTop
    SimplePanel = True
    SimpleText = 'Alleen tekst'
  end
end
