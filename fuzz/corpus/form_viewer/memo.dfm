object Form1: TForm
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 120
    Height = 60
    Alignment = taCenter
    Lines.Strings = (
      'een'
      ''
      #9'tab'#9#9'en '#233'n'
      'zonder spaties_zonder_spaties_zonder_spaties_zonder_spaties_zonder_spaties_zonder_spaties'
      '   '
      'lange regel lange regel lange regel lange regel lange regel lange regel lange regel lange regel lange regel lange regel'
      #13#10'ingebed'#13'regeleinde'#10)
    ScrollBars = ssBoth
    WantTabs = True
    WantReturns = False
    WordWrap = True
    MaxLength = 3
    CharCase = ecUpperCase
  end
  object Memo2: TMemo
    Lines.Strings = ()
    ReadOnly = True
    WordWrap = False
    ScrollBars = ssHorizontal
  end
end
